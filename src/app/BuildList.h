#pragma once

#include <string>
#include <vector>

#include "game/GameTypes.h"

namespace app {

// The scenes `--scene` may start: the game's build list, then the showcase of models and
// materials. Only these names are accepted, so a name never becomes a path outside the assets.
inline std::vector<std::string> StartableScenes() {
    std::vector<std::string> scenes = GameBuildList();
    scenes.push_back("Showcase");
    return scenes;
}

}  // namespace app
