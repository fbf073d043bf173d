#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// Tiling surface textures made by code, 128x128 RGBA8 (light values, so a material's colour
// tints them): "checker", "bricks", "grass", "dirt", "concrete", "wood", "metal", "water",
// "noise"; and "particle", a soft round dot for particles.
class ProceduralTexture {
public:
    static constexpr int kSize = 128;
    // False for an unknown name.
    static bool Make(std::string_view name, std::vector<uint8_t>& rgba);
};

}  // namespace platform
