#pragma once

#include <string>
#include <vector>

namespace app {

// The game's scenes in build order; the first one starts a normal run. `--scene` accepts
// these names only, so a name never becomes a path outside the assets.
inline const std::vector<std::string>& BuildList() {
    static const std::vector<std::string> scenes = {"Splash", "Menu", "GameSniper", "Assault",
                                                    "TDM"};
    return scenes;
}

}  // namespace app
