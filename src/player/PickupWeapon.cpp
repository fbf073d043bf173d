/*
 * Finds the nearest weapon in reach, prompts for it and hands it to the inventory on a press.
 * NotePickupPress sets a flag that Handler consumes; Handler then searches afresh, so the
 * candidate never outlives the step's search, and updates the prompt before it takes anything.
 * Until Init has supplied a player and an inventory, Handler only discards presses.
 */
#include "player/PickupWeapon.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/InputManager.h"
#include "weapons/PlayerInventory.h"
#include "weapons/WeaponIdentifier.h"

namespace Kestrune {

void PickupWeapon::Init(platform::Transform& playerTransform, PlayerInventory* playerInventory) {
    player = &playerTransform;
    inventory = playerInventory;
    lastDistance = radius;
}

void PickupWeapon::NotePickupPress() {
    const InputManager* actions = InputManager::Instance.get();
    if (actions != nullptr && actions->Pickup())
        m_pressPending = true;
}

void PickupWeapon::Handler() {
    // The press is consumed before the early returns, so one made with no weapon in reach does not
    // take a weapon found later.
    const bool pressed = m_pressPending;
    m_pressPending = false;
    if (!player || !inventory)
        return;
    FindCandidate();
    if (!weaponID) {
        HideWeaponInfo();
        return;
    }
    // The weapon can be read without a test, because FindCandidate passes over identifiers that
    // have none.
    ShowWeaponInfo(prefixMessage + weaponID->weapon->displayName);
    // Several physics steps can share a frame; the frame number limits them to one pick-up between
    // them.
    if (pressed && player->engine().time().frameCount != m_lastPickupFrame)
        TakeCandidate();
}

void PickupWeapon::FindCandidate() {
    platform::Engine& engine = player->engine();
    const platform::Vector3 from = player->position();
    weaponID = nullptr;
    lastDistance = radius;
    for (platform::Collider* collider :
         platform::Physics::OverlapSphere(engine, from, radius, platform::kAllLayers,
                                          platform::QueryTriggerInteraction::Collide)) {
        // An object already marked for destruction can still turn up in the overlap, and must not
        // be taken twice.
        if (!collider->CompareTag("Weapon") || collider->gameObject().isDestroyPending())
            continue;
        auto* identifier = collider->GetComponent<WeaponIdentifier>();
        if (identifier == nullptr || !identifier->weapon)
            continue;
        const float distance = platform::Vector3::Distance(from, collider->transform().position());
        // The first match is accepted at any distance: a collider can reach into the sphere while
        // its transform lies outside, say 2.5 away with a radius of 2. On a tie the earlier one
        // stays.
        if (!weaponID || distance < lastDistance) {
            weaponID = identifier;
            lastDistance = distance;
        }
    }
}

void PickupWeapon::TakeCandidate() {
    platform::Engine& engine = player->engine();
    // Held separately from weaponID, whose object may be destroyed below.
    const platform::AssetRef<Weapon> weapon = weaponID->weapon;
    m_lastPickupFrame = engine.time().frameCount;
    inventory->AddWeapon(weapon);
    // Taken out even when the inventory had no room: a weapon object of that id is the one.
    inventory->SelectWeapon(weapon);
    engine.events().Emit({{"ev", "pickup"}, {"id", weapon->id}});
    if (destroyOnPickUp)
        engine.Destroy(&weaponID->gameObject());
    weaponID = nullptr;
    HideWeaponInfo();
}

void PickupWeapon::ShowWeaponInfo(const std::string& message) {
    // The text is written only when it differs, since Handler calls this on each step with a
    // candidate.
    if (textMessage && textMessage->text != message)
        textMessage->text = message;
    if (panel && !panel->gameObject().activeSelf())
        panel->gameObject().SetActive(true);
}

void PickupWeapon::HideWeaponInfo() {
    if (panel && panel->gameObject().activeSelf())
        panel->gameObject().SetActive(false);
}

}  // namespace Kestrune
