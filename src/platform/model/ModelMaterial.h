#pragma once

#include <string>

#include "platform/math/Color.h"

namespace platform {

// A model's surface: its name and base colour (glTF's baseColorFactor, linear RGBA).
struct ModelMaterial {
    std::string name;
    Color baseColor{1, 1, 1, 1};
};

}  // namespace platform
