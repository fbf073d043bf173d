#pragma once

#include <string>
#include <vector>

#include "platform/data/RecordFields.h"

namespace Kestrune {

// Footstep sounds for one ground material: a physic material's name, or "Not Defined" for
// ground without one.
struct FootstepSurface {
    std::string SurfaceName;
    std::vector<std::string> FootStepsSound;  // clip names

    static void Describe(platform::RecordFields<FootstepSurface>& f) {
        f.Field("SurfaceName", &FootstepSurface::SurfaceName)
            .Field("FootStepsSound", &FootstepSurface::FootStepsSound);
    }
};

}  // namespace Kestrune
