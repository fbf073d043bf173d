#pragma once

#include <string>

#include "../player/PlayerFixture.h"
#include "platform/data/AssetLibrary.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/PlayerInventory.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponIdentifier.h"
#include "weapons/WeaponReloadSystem.h"

// The player template with its weapons and inventory on flat ground.
class WeaponsFixture : public PlayerFixture {
protected:
    Kestrune::PlayerInventory& inventory() {
        return *engine.Find("Player")->GetComponent<Kestrune::PlayerInventory>();
    }
    platform::AssetLibrary& assets() { return *engine.GetSubsystem<platform::AssetLibrary>(); }
    platform::AssetRef<Kestrune::Weapon> Asset(const std::string& name) {
        return assets().Load<Kestrune::Weapon>("weapons/" + name);
    }
    // A weapon made for a test, `name` in `group`, dropped as `drop`.
    platform::AssetRef<Kestrune::Weapon> TestWeapon(const std::string& name,
                                                    const std::string& group,
                                                    const std::string& drop = "") {
        return assets().LoadText<Kestrune::Weapon>(
            "test/" + name, R"({"type": "Weapon", "id": ")" + name + R"(", "group": ")" + group +
                                R"(", "displayName": ")" + name + R"(", "drop": ")" + drop + "\"}");
    }

    // Name of the active weapon object, or "" for none.
    std::string Held() {
        platform::Transform* active = inventory().GetActiveWeapon();
        return active != nullptr ? active->gameObject().name() : "";
    }
    // How many weapon objects are active.
    int ActiveCount() {
        int n = 0;
        for (platform::Transform* child : inventory().fpsCamera->children())
            n += child->CompareTag("Weapon") && child->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    // The asset in slot `index` of the group `group` (empty when free).
    platform::AssetRef<Kestrune::Weapon> Slot(const std::string& group, size_t index) {
        for (const Kestrune::InventoryGroup& g : inventory().GetGroups()) {
            if (g.name == group)
                return g.weaponCompartment.at(index).weapon;
        }
        return {};
    }
    // Presses and releases keys in one frame.
    void Tap(std::initializer_list<int> keys) {
        for (int key : keys)
            input->QueueKey(key, true);
        Frames(1);
        for (int key : keys)
            input->QueueKey(key, false);
    }
    // Frames until `done` holds, at most `limit` seconds; the seconds it took.
    template <class F>
    double Until(F done, double limit = 10) {
        int frames = 0;
        while (!done() && frames < limit * 60) {
            Frames(1);
            ++frames;
        }
        return frames * kFrame;
    }
    Kestrune::WeaponReloadSystem& Magazine(const std::string& weapon) {
        return *inventory().fpsCamera->Find(weapon)->GetComponent<Kestrune::WeaponReloadSystem>();
    }
};
