/*
 * Ties the names used in data to the C++ classes of projectiles, impacts and blasts, with
 * components going to the type registry and RayBullet to the asset library.
 */
#include "weapons/ImpactTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/data/AssetLibrary.h"
#include "weapons/AudioHandler.h"
#include "weapons/DebugShooter.h"
#include "weapons/Grenade.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/PhysicsBullet.h"
#include "weapons/RayBullet.h"
#include "weapons/Rocket.h"

void RegisterImpactTypes(platform::TypeRegistry& registry) {
    // The string is the name data must use; it does not follow a renamed class, and changing it
    // breaks data that uses the old one.
    registry.Register<Kestrune::PhysicsBullet>("PhysicsBullet");
    registry.Register<Kestrune::Rocket>("Rocket");
    registry.Register<Kestrune::Grenade>("Grenade");
    registry.Register<Kestrune::MeleeWeapon>("MeleeWeapon");
    registry.Register<Kestrune::AudioHandler>("AudioHandler");
    registry.Register<Kestrune::DebugShooter>("DebugShooter");
}

void RegisterImpactAssets(platform::AssetLibrary& assets) {
    assets.Register<Kestrune::RayBullet>("RayBullet");
}
