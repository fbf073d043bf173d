#pragma once

#include "platform/data/RecordFields.h"

namespace Kestrune {

// Picking up and throwing marked objects.
class FPGrab {
public:
    float distance = 2;  // metres

    void Grabbing() {}

    static void Describe(platform::RecordFields<FPGrab>& f) {
        f.Field("distance", &FPGrab::distance);
    }
};

}  // namespace Kestrune
