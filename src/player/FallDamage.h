#pragma once

#include "platform/data/RecordFields.h"

namespace Kestrune {

// A fall of more than minHeight and less than maxHeight metres costs `damage`.
struct FallDamage {
    float minHeight = 0;
    float maxHeight = 0;
    int damage = 0;

    static void Describe(platform::RecordFields<FallDamage>& f) {
        f.Field("minHeight", &FallDamage::minHeight)
            .Field("maxHeight", &FallDamage::maxHeight)
            .Field("damage", &FallDamage::damage);
    }
};

}  // namespace Kestrune
