#pragma once

#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"
#include "platform/data/TypeBuilder.h"
#include "weapons/Weapon.h"

namespace Kestrune {

// Says which weapon an object is: on every weapon object under the first-person camera and on
// every pick-up object in the world.
class WeaponIdentifier : public platform::Component {
public:
    platform::AssetRef<Kestrune::Weapon> weapon;

    const platform::AssetRef<Kestrune::Weapon>& Weapon() const { return weapon; }

    static void Reflect(platform::TypeBuilder<WeaponIdentifier>& t) {
        t.Field("weapon", &WeaponIdentifier::weapon);
    }
};

}  // namespace Kestrune
