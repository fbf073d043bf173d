#pragma once

#include <string>

#include "platform/data/RecordFields.h"

namespace Kestrune {

// One row of a weapon's spread table: the range of the muzzle's random turn, in degrees, while
// the weapon's animation state is `state`. Positive pitch (x) turns the shot downward.
struct BulletSpreadParam {
    std::string state;  // a weapon animation state name ("Idle", "Walk", ...)
    float maxX = 0;
    float minX = 0;
    float maxY = 0;
    float minY = 0;

    static void Describe(platform::RecordFields<BulletSpreadParam>& f) {
        f.Field("state", &BulletSpreadParam::state)
            .Field("maxX", &BulletSpreadParam::maxX)
            .Field("minX", &BulletSpreadParam::minX)
            .Field("maxY", &BulletSpreadParam::maxY)
            .Field("minY", &BulletSpreadParam::minY);
    }
};

}  // namespace Kestrune
