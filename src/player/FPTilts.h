#pragma once

#include "platform/data/RecordFields.h"

namespace Kestrune {

// Leaning the camera sideways.
class FPTilts {
public:
    float angle = 15;  // degrees

    void UpdateTilts() {}

    static void Describe(platform::RecordFields<FPTilts>& f) { f.Field("angle", &FPTilts::angle); }
};

}  // namespace Kestrune
