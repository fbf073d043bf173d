#pragma once

#include "platform/data/AssetRef.h"
#include "platform/data/RecordFields.h"
#include "weapons/Weapon.h"

namespace Kestrune {

// One inventory slot, a value: an empty `weapon` is a free slot; `key` is the key code that
// selects it (the input layer's codes, which on-screen buttons also send).
struct WeaponCompartment {
    platform::AssetRef<Weapon> weapon;
    int key = 0;

    static void Describe(platform::RecordFields<WeaponCompartment>& f) {
        f.Field("weapon", &WeaponCompartment::weapon).Field("key", &WeaponCompartment::key);
    }
};

}  // namespace Kestrune
