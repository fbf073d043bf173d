#pragma once

#include <string>

#include "platform/data/AssetRef.h"
#include "weapons/Weapon.h"

namespace platform {
class Transform;
}

namespace Kestrune {

// What the HUD and other readers may do with the player's weapons. Weapon objects are the
// children of the first-person camera tagged "Weapon"; a returned transform is one of them,
// or nullptr.
class IInventory {
public:
    virtual ~IInventory() = default;

    virtual void AddWeapon(platform::AssetRef<Weapon> weapon) = 0;
    virtual void DropWeapon(platform::AssetRef<Weapon> weapon) = 0;
    virtual void ActivateWeapon(const std::string& id) = 0;
    virtual void DeactivateWeapon(const std::string& id) = 0;
    virtual platform::Transform* GetWeapon(const std::string& id) const = 0;
    virtual platform::Transform* GetWeapon(int index) const = 0;
    virtual platform::Transform* GetActiveWeapon() const = 0;
};

}  // namespace Kestrune
