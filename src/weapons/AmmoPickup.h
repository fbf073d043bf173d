#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {
class Collider;
}

namespace Kestrune {

class PlayerInventory;

// A box of rounds lying in the world, a trigger the player walks into: every gun in the
// player's slots gets one magazine (its magazine size, so one grenade) into its reserve, up
// to the reserve cap. The box then goes, with an "ammo" event naming what each gun got and
// `sound` on the player's audio source. A box that would give nothing (every gun full) stays
// and is tried again while the player stands in it.
//
// Cost: nothing while no one touches it; a walk over the inventory's slots each physics step
// the player overlaps it.
class AmmoPickup : public platform::Behaviour {
public:
    std::string sound;  // clip played when taken; empty for none

    // Tops up the reserves of the weapons in `inventory`'s slots; the rounds given in all.
    // `given` gets the display name and the rounds of each weapon that got some.
    using Given = std::vector<std::pair<std::string, int>>;
    static int Give(PlayerInventory& inventory, Given& given);

    void OnTriggerEnter(platform::Collider& other) override { Touch(other); }
    void OnTriggerStay(platform::Collider& other) override { Touch(other); }

    static void Reflect(platform::TypeBuilder<AmmoPickup>& t);

private:
    void Touch(platform::Collider& other);
};

}  // namespace Kestrune
