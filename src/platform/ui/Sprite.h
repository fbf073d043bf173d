#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A picture made by code: RGBA8 pixels, rows from the top. White shapes on transparency, so
// an Image's colour tints them. `border` (pixels) is the frame a Sliced image keeps unscaled.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    int border = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace platform
