#pragma once

#include "platform/math/Vector3.h"

namespace Kestrune::UI {

// The arms' target local positions for the CrosshairParam row at the same index.
struct CrosshairVectors {
    platform::Vector3 up, down, left, right;
    platform::Vector3 impact;  // always zero; not read
};

}  // namespace Kestrune::UI
