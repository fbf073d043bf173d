#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeBuilder.h"
#include "weapons/IInventory.h"
#include "weapons/InventoryGroup.h"

namespace Kestrune {

// The player's weapons: slots in named groups, switched by their keys with a short put-away
// and take-out, dropped as physics objects in front of the camera and filled from pick-ups.
// The weapon objects are the children of `fpsCamera` tagged "Weapon"; at most one is active.
//
// Timings: a switch keeps the old weapon for 0.3 s (isSelect true for the first 0.1 s, so its
// animation puts it away) and then activates the new one; a put-away or a drop sets isSelect
// and acts after 0.3 s, leaving isSelect true until the next switch. Routines are never
// cancelled: overlapping ones each run to their end and the last to finish decides.
//
// Cost: a frame with no key down walks the input's key table once; a key down walks the slots
// once more. Every other operation walks the camera's children once. Nothing grows with play.
class PlayerInventory : public platform::Behaviour, public IInventory {
public:
    platform::Ref<platform::Transform> fpsCamera;
    std::vector<InventoryGroup> inventoryGroups;
    bool isSelect = false;
    // Takes out the weapon that was held before the latest switch (0 = none).
    int lastWeaponKey = 113;  // Q

    bool IsSelect() const { return isSelect; }
    std::vector<InventoryGroup>& GetGroups() { return inventoryGroups; }

    void AddWeapon(platform::AssetRef<Weapon> weapon) override;
    void DropWeapon(platform::AssetRef<Weapon> weapon) override;
    void ActivateWeapon(const std::string& id) override;
    void DeactivateWeapon(const std::string& id) override;
    void DeactivateAllWeapons();
    // Puts `weapon` in an empty slot of its group without exchanging anything; false when
    // every slot of its groups is taken.
    bool PutInFreeSlot(const platform::AssetRef<Weapon>& weapon);
    // Empties every slot holding `weapon`; its object is put away if it was in hand.
    void RemoveFromSlots(const platform::AssetRef<Weapon>& weapon);
    bool InSlots(const platform::AssetRef<Weapon>& weapon) const;
    // Starts the put-away routine.
    void DeactivateActiveWeapon();
    // Starts the switch routine for `weapon`.
    void SelectWeapon(platform::AssetRef<Weapon> weapon);
    platform::Transform* GetWeapon(const std::string& id) const override;
    platform::Transform* GetWeapon(int index) const override;
    platform::Transform* GetActiveWeapon() const override;
    // The asset of the active weapon object, or empty.
    platform::AssetRef<Weapon> ActiveWeaponAsset() const;

    // The routines; the caller runs them on this component.
    platform::Routine OnSelectWeapon(platform::AssetRef<Weapon> weapon);
    platform::Routine OnElementDrop(platform::AssetRef<Weapon> weapon);
    platform::Routine DeactivateActiveWeaponHandler();

    void Update() override;

    static void Reflect(platform::TypeBuilder<PlayerInventory>& t);

private:
    void SelectByKeys();
    void SelectLastWeapon();
    // The weapon objects, in child order.
    std::vector<platform::Transform*> WeaponObjects() const;
    static const Weapon* AssetOf(const platform::Transform& weaponObject);
    // A held weapon with that id, from the slots.
    platform::AssetRef<Weapon> FindInSlots(const std::string& id) const;
    // Adds into `group` when it is full; false to go on with the next group of that name.
    bool ExchangeInFullGroup(InventoryGroup& group, const platform::AssetRef<Weapon>& weapon);

    std::string m_lastWeaponId;
};

}  // namespace Kestrune
