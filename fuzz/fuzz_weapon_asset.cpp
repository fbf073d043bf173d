// Feeds arbitrary bytes to the loader of the game's Weapon asset: every input must end in a kept
// Weapon or in one error message, never a crash, a leak or undefined behaviour. A loaded weapon
// is then put in an inventory group, as a pick-up does, so its texts are read as the game reads
// them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/AssetRef.h"
#include "weapons/InventoryGroup.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::TypeRegistry types;
    platform::Log log;
    platform::AssetLibrary assets(types, VANTAGE_FUZZ_ASSET_DIR, log);
    RegisterWeaponAssets(assets);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto weapon = assets.LoadText<Kestrune::Weapon>("fuzz/input", text);
        Kestrune::InventoryGroup group{weapon->Group(), {{weapon, '1'}}};
        const std::string prompt =
            "Pick up " + group.weaponCompartment.front().weapon->DisplayName();
        (void)prompt;
    } catch (const platform::DataError&) {
        // The one message; nothing is kept.
    }
    return 0;
}
