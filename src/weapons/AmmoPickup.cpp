/*
 * Hands reserve rounds to a player who touches the box. Enter and stay contacts both lead to
 * Touch, which checks the tag and the inventory and lets Give fill the guns. Only when Give
 * reports some rounds does Touch send the event, play the sound and destroy the box.
 */
#include "weapons/AmmoPickup.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "weapons/PlayerInventory.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponReloadSystem.h"

namespace Kestrune {

int AmmoPickup::Give(PlayerInventory& inventory, Given& given) {
    int total = 0;
    for (const InventoryGroup& group : inventory.inventoryGroups) {
        for (const WeaponCompartment& slot : group.weaponCompartment) {
            if (!slot.weapon)
                continue;
            platform::Transform* object = inventory.GetWeapon(slot.weapon->id);
            auto* reload = object != nullptr
                               ? object->gameObject().GetComponent<WeaponReloadSystem>()
                               : nullptr;
            if (reload == nullptr)
                continue;  // a knife keeps no rounds
            // ClipCount is the reserve here and MaxBulletCount the size of one magazine. With a
            // cap of 90, a reserve of 75 and a magazine of 30, room is 15 and the gun gets 15. A
            // reserve above its cap counts as no room, so no rounds are ever taken away.
            const int32_t room = std::max(0, reload->MaxClipCount() - reload->ClipCount());
            const int32_t rounds = std::min(room, std::max(0, reload->MaxBulletCount()));
            if (rounds == 0)
                continue;
            reload->SetClipCount(reload->ClipCount() + rounds);
            total += rounds;
            given.emplace_back(slot.weapon->displayName, rounds);
        }
    }
    return total;
}

void AmmoPickup::Touch(platform::Collider& other) {
    // A box already marked for destruction can be touched again before it goes; this check keeps
    // it from paying out twice.
    if (gameObject().isDestroyPending() || !other.CompareTag("Player"))
        return;
    auto* inventory = other.GetComponent<PlayerInventory>();
    if (inventory == nullptr)
        return;
    Given given;
    if (Give(*inventory, given) == 0)
        return;  // everything full: the box waits for a player who needs it
    nlohmann::json rounds = nlohmann::json::object();
    for (const auto& [name, count] : given)
        rounds[name] = count;
    engine().events().Emit({{"ev", "ammo"}, {"given", rounds}});
    if (!sound.empty()) {
        if (auto* audio = other.GetComponent<platform::AudioSource>())
            audio->PlayOneShot(sound);
    }
    engine().Destroy(&gameObject());
}

void AmmoPickup::Reflect(platform::TypeBuilder<AmmoPickup>& t) {
    t.Field("sound", &AmmoPickup::sound);
}

}  // namespace Kestrune
