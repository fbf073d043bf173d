#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"

namespace platform {

// The pictures the UI can name, drawn by code on first use and kept. Names: icons "lock",
// "star", "coin", "play", "pause", "back", "gear", "fire", "aim", "reload", "jump", "crouch",
// "grenade", "heart", weapon silhouettes "pistol", "rifle", "sniper", "shotgun", "knife";
// shapes "panel" (rounded corners, for Sliced images), "circle", "ring", "knob", "white".
class SpriteLibrary {
public:
    // Every sprite is this many pixels square.
    static constexpr int kSpriteSize = 64;
    // The sprite, or nullptr for an unknown name.
    const Sprite* Get(std::string_view name);
    static const std::vector<std::string>& Names();
    // The unscaled frame of a Sliced sprite, in sprite pixels (0 for most).
    static int BorderOf(std::string_view name) { return name == "panel" ? 20 : 0; }

private:
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> m_cache;
};

}  // namespace platform
