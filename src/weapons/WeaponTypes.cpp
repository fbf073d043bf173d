/*
 * Ties the names used in scene and asset data to the C++ types and enumeration values they stand
 * for. The component types go into the type registry and the weapon asset into the asset library,
 * each through its own function.
 */
#include "weapons/WeaponTypes.h"

#include "platform/core/EnumTable.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/AssetLibrary.h"
#include "weapons/AimSettings.h"
#include "weapons/AmmoPickup.h"
#include "weapons/CanvasManager.h"
#include "weapons/Crosshair.h"
#include "weapons/FireLookPad.h"
#include "weapons/HUDManager.h"
#include "weapons/PlayerInventory.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponAnimationSystem.h"
#include "weapons/WeaponAttackSystem.h"
#include "weapons/WeaponIdentifier.h"
#include "weapons/WeaponReloadSystem.h"

void RegisterWeaponTypes(platform::TypeRegistry& registry) {
    // The enumeration tables are static, not part of `registry`: registering for a second engine
    // sets the same tables again.
    platform::EnumTable<Kestrune::ReloadType>::Set(
        {{"Default", Kestrune::ReloadType::Default},
         {"Sequential", Kestrune::ReloadType::Sequential}});
    platform::EnumTable<Kestrune::AttackType>::Set({{"RayCast", Kestrune::AttackType::RayCast},
                                                    {"Physics", Kestrune::AttackType::Physics},
                                                    {"Throw", Kestrune::AttackType::Throw}});
    // The strings are what data files refer to, so renaming one breaks the scenes that use it,
    // while the C++ class can be renamed freely. They leave out namespaces, as for HUDManager and
    // Crosshair from `UI`.
    registry.Register<Kestrune::WeaponIdentifier>("WeaponIdentifier");
    registry.Register<Kestrune::AmmoPickup>("AmmoPickup");
    registry.Register<Kestrune::PlayerInventory>("PlayerInventory");
    registry.Register<Kestrune::WeaponReloadSystem>("WeaponReloadSystem");
    registry.Register<Kestrune::WeaponAttackSystem>("WeaponAttackSystem");
    registry.Register<Kestrune::WeaponAnimationSystem>("WeaponAnimationSystem");
    registry.Register<Kestrune::UI::HUDManager>("HUDManager");
    registry.Register<Kestrune::UI::Crosshair>("Crosshair");
    registry.Register<Kestrune::CanvasManager>("CanvasManager");
    registry.Register<Kestrune::AimSettings>("AimSettings");
    registry.Register<Kestrune::FireLookPad>("FireLookPad");
}

void RegisterWeaponAssets(platform::AssetLibrary& assets) {
    assets.Register<Kestrune::Weapon>("Weapon");
}
