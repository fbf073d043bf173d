#include "weapons/WeaponTypes.h"

#include "platform/core/EnumTable.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/AssetLibrary.h"
#include "weapons/PlayerInventory.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponIdentifier.h"
#include "weapons/WeaponReloadSystem.h"

void RegisterWeaponTypes(platform::TypeRegistry& registry) {
    platform::EnumTable<Kestrune::ReloadType>::Set(
        {{"Default", Kestrune::ReloadType::Default},
         {"Sequential", Kestrune::ReloadType::Sequential}});
    registry.Register<Kestrune::WeaponIdentifier>("WeaponIdentifier");
    registry.Register<Kestrune::PlayerInventory>("PlayerInventory");
    registry.Register<Kestrune::WeaponReloadSystem>("WeaponReloadSystem");
}

void RegisterWeaponAssets(platform::AssetLibrary& assets) {
    assets.Register<Kestrune::Weapon>("Weapon");
}
