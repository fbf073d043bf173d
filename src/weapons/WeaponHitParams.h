#pragma once

#include <string>
#include <vector>

#include "platform/data/RecordFields.h"

namespace Kestrune {

// One row of a surface table: what a hit on colliders of one physics material leaves behind.
// Several rows may name the same material; all of them apply.
struct WeaponHitParams {
    std::string SurfaceName;            // a physic material's name, matched exactly
    std::vector<std::string> HitDecal;  // templates to choose a decal from; may be empty
    std::vector<std::string> HitSound;  // clip names to choose an impact sound from; may be empty

    static void Describe(platform::RecordFields<WeaponHitParams>& f) {
        f.Field("SurfaceName", &WeaponHitParams::SurfaceName)
            .Field("HitDecal", &WeaponHitParams::HitDecal)
            .Field("HitSound", &WeaponHitParams::HitSound);
    }
};

}  // namespace Kestrune
