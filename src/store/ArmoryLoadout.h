#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"
#include "platform/data/TypeBuilder.h"
#include "weapons/Weapon.h"

namespace Kestrune {
class PlayerInventory;
}

// Gives the player of an Assault mission or a team match the armory's guns: the gun equipped
// there in hand, the other guns bought in the free slots of their groups, and no gun that was
// not bought. Weapons that are not armory guns (the sidearm, the knife, the grenade) stay as
// the inventory was made. Without the game state, or in a Sniper mission (whose rifle is the
// game state's `selectedGun`, read by the Sniper scene), the inventory is left as it is.
//
// Cost: once, when the player wakes: a walk over the slots for each of the five guns.
class ArmoryLoadout : public platform::Behaviour {
public:
    // The armory's Assault guns, gun 1 first; gun 1 is owned from the first launch.
    std::vector<platform::AssetRef<Kestrune::Weapon>> guns;
    // Weapons carried whether bought or not (the starting sidearm).
    std::vector<platform::AssetRef<Kestrune::Weapon>> carriedAlways;

    void Awake() override;

    // The gun the mission gives: `equipped` when it is one of the guns owned, else gun 1.
    static int32_t GunInHand(int32_t equipped, const std::vector<bool>& owned);

    static void Reflect(platform::TypeBuilder<ArmoryLoadout>& t);

private:
    void Apply(Kestrune::PlayerInventory& inventory, int32_t equipped);
    bool CarriedAlways(const platform::AssetRef<Kestrune::Weapon>& weapon) const;
};
