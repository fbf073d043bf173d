#pragma once

#include "platform/data/RecordFields.h"

namespace Kestrune {

// Crouching: its speed replaces the walk speed while crouched.
class FPCrouch {
public:
    float speed = 2;
    float smooth = 8;
    float crouchHeight = 0.6f;  // share of the standing height
    bool isCrouch = false;

    float Speed() const { return speed; }
    bool IsCrouch() const { return isCrouch; }
    void UpdateCrouch() {}

    static void Describe(platform::RecordFields<FPCrouch>& f) {
        f.Field("speed", &FPCrouch::speed)
            .Field("smooth", &FPCrouch::smooth)
            .Field("crouchHeight", &FPCrouch::crouchHeight);
    }
};

}  // namespace Kestrune
