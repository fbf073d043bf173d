#pragma once

#include <string>

#include "platform/data/RecordFields.h"

namespace Kestrune::UI {

// How the crosshair looks in one weapon animation state: `force` scales the arms' rest offsets
// from the centre, and the arms glide there at `speed` canvas units a second.
struct CrosshairParam {
    std::string state;  // a weapon animation state name
    float force = 1;
    float speed = 0;

    static void Describe(platform::RecordFields<CrosshairParam>& f) {
        f.Field("state", &CrosshairParam::state)
            .Field("force", &CrosshairParam::force)
            .Field("speed", &CrosshairParam::speed);
    }
};

}  // namespace Kestrune::UI
