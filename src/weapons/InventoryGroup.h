#pragma once

#include <string>
#include <vector>

#include "platform/data/RecordFields.h"
#include "weapons/WeaponCompartment.h"

namespace Kestrune {

// A named row of slots; a weapon goes only into the groups named by its `group`.
struct InventoryGroup {
    std::string name;
    std::vector<WeaponCompartment> weaponCompartment;

    static void Describe(platform::RecordFields<InventoryGroup>& f) {
        f.Field("name", &InventoryGroup::name)
            .Field("weaponCompartment", &InventoryGroup::weaponCompartment);
    }
};

}  // namespace Kestrune
