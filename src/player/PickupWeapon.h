#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/RecordFields.h"
#include "platform/ui/Text.h"

namespace Kestrune {

class PlayerInventory;
class WeaponIdentifier;

// Takes weapons lying in the world: in every physics step the nearest object tagged "Weapon"
// with a WeaponIdentifier within `radius` of the player is the candidate; its name is shown in
// the prompt (`textMessage` under `panel`, both optional), and the Pickup action puts it into
// the inventory and takes it out. Owned by the first-person controller, which calls Init at
// start, NotePickupPress every frame and Handler every physics step.
//
// Cost: one sphere overlap a physics step (see PhysicsWorld), linear in the colliders it finds.
class PickupWeapon {
public:
    float radius = 0;              // reach around the player, metres [Limit: >= 0]
    bool destroyOnPickUp = false;  // the pick-up object goes when taken
    platform::Ref<platform::Transform> panel;
    std::string prefixMessage;
    platform::Ref<platform::Text> textMessage;
    platform::Ref<platform::Transform> player;
    platform::Ref<PlayerInventory> inventory;
    float lastDistance = 0;
    platform::Ref<WeaponIdentifier> weaponID;

    void Init(platform::Transform& playerTransform, PlayerInventory* playerInventory);
    // Remembers a press of the Pickup action until the next physics step reads it: a frame
    // may run no physics step, and a press must not be lost then.
    void NotePickupPress();
    void Handler();
    // Shows the prompt with `message`, or hides it.
    void ShowWeaponInfo(const std::string& message);
    void HideWeaponInfo();

    static void Describe(platform::RecordFields<PickupWeapon>& f) {
        f.Field("radius", &PickupWeapon::radius)
            .Field("destroyOnPickUp", &PickupWeapon::destroyOnPickUp)
            .Field("panel", &PickupWeapon::panel)
            .Field("prefixMessage", &PickupWeapon::prefixMessage)
            .Field("textMessage", &PickupWeapon::textMessage);
    }

private:
    void FindCandidate();
    void TakeCandidate();

    bool m_pressPending = false;
    int64_t m_lastPickupFrame = -1;  // one pick-up a frame, whatever the physics steps
};

}  // namespace Kestrune
