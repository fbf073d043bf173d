#pragma once

#include <string>
#include <vector>

#include "platform/data/RecordFields.h"
#include "player/FootstepSurface.h"

namespace Kestrune {

// Ladder climbing: the controller reads whether the player is on a ladder.
class FPClimb {
public:
    float speed = 2;
    bool useWeapon = false;
    bool onLadder = false;
    bool useLadder = true;
    std::vector<FootstepSurface> surfaceList;

    bool OnLadder() const { return onLadder; }
    void Climbing(const std::string& /*surfaceName*/) {}

    static void Describe(platform::RecordFields<FPClimb>& f) {
        f.Field("speed", &FPClimb::speed)
            .Field("useWeapon", &FPClimb::useWeapon)
            .Field("surfaceList", &FPClimb::surfaceList);
    }
};

}  // namespace Kestrune
