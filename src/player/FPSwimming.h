#pragma once

#include "platform/data/RecordFields.h"

namespace Kestrune {

// Swimming: the controller reads whether the player is in water.
class FPSwimming {
public:
    float speed = 2;
    bool isSwim = false;

    bool IsSwim() const { return isSwim; }
    void Swimming() {}

    static void Describe(platform::RecordFields<FPSwimming>& f) {
        f.Field("speed", &FPSwimming::speed);
    }
};

}  // namespace Kestrune
