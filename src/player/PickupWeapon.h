#pragma once

#include "platform/data/RecordFields.h"

namespace Kestrune {

// Takes weapons lying in the world.
class PickupWeapon {
public:
    float radius = 2;  // metres

    void Handler() {}

    static void Describe(platform::RecordFields<PickupWeapon>& f) {
        f.Field("radius", &PickupWeapon::radius);
    }
};

}  // namespace Kestrune
