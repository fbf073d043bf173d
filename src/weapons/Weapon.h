#pragma once

#include <cstdint>
#include <string>

#include "platform/data/DataAsset.h"
#include "platform/data/RecordFields.h"

namespace Kestrune {

// The description of one weapon, shared by everything that refers to it: the weapon object
// under the first-person camera, the pick-up objects in the world and the inventory slots.
// Weapons are told apart by `id` alone (compared as text), never by object.
//
// File: assets/data/weapons/<Name>.json, {"type": "Weapon", "id": ..., "drop": ...}. A file
// without an id gets a fresh GUID, so two assets share an id only when set so by hand.
class Weapon : public platform::DataAsset {
public:
    Weapon();

    std::string id;
    std::string displayName;  // shown by the HUD and in the pick-up prompt
    std::string description;  // not read by the game
    std::string group;        // name of the inventory group it goes into
    int32_t space = 0;        // not read by the game
    std::string image;        // sprite name, for the HUD
    std::string drop;         // template spawned in the world when the weapon is dropped

    const std::string& Id() const { return id; }
    void SetId(std::string value) { id = std::move(value); }
    const std::string& DisplayName() const { return displayName; }
    void SetDisplayName(std::string value) { displayName = std::move(value); }
    const std::string& Description() const { return description; }
    void SetDescription(std::string value) { description = std::move(value); }
    const std::string& Image() const { return image; }
    void SetImage(std::string value) { image = std::move(value); }
    int32_t Space() const { return space; }
    void SetSpace(int32_t value) { space = value; }
    const std::string& Group() const { return group; }
    void SetGroup(std::string value) { group = std::move(value); }
    const std::string& Drop() const { return drop; }
    void SetDrop(std::string value) { drop = std::move(value); }

    // A new random GUID as 36 characters: 32 lower-case hexadecimal digits in groups 8-4-4-4-12.
    static std::string NewGuid();

    static void Describe(platform::RecordFields<Weapon>& f) {
        f.Field("id", &Weapon::id)
            .Field("displayName", &Weapon::displayName)
            .Field("description", &Weapon::description)
            .Field("group", &Weapon::group)
            .Field("space", &Weapon::space)
            .Field("image", &Weapon::image)
            .Field("drop", &Weapon::drop);
    }
};

}  // namespace Kestrune
