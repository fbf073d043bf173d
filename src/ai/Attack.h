#pragma once

#include <cstdint>
#include <string>

#include "platform/data/AssetRef.h"
#include "platform/data/RecordFields.h"
#include "weapons/RayBullet.h"

namespace Kestrune::AI {

// The bullet of one attack: what each ray deals and how many rays a shot casts.
struct AIBullet {
    int32_t damage = 10;
    // Spread, degrees either way: where a single ray goes (so a shot can miss), or the push
    // direction of each ray of a multi-ray shot, which all hit the aimed point. [Limit: >= 0]
    float variance = 0;
    // Rays per shot. [Limit: >= 0]
    int32_t numberbullet = 1;

    static void Describe(platform::RecordFields<AIBullet>& f) {
        f.Field("damage", &AIBullet::damage)
            .Field("variance", &AIBullet::variance)
            .Field("numberbullet", &AIBullet::numberbullet);
    }
};

// One attack of a soldier's weapon (the ranged shot or the melee blow).
struct Attack {
    // The shot's numbers and hit effects as a shared ray bullet asset ("bullets/SoldierRifle"):
    // its damage, pellets, spread, range, push and the holes and sounds it leaves by surface.
    // Without one, rayBullet and attackRange/attackImpulse below are used, and hits leave no
    // marks.
    platform::AssetRef<Kestrune::RayBullet> bullet;
    AIBullet rayBullet;
    // Seconds between two attacks; at run time the running countdown. [Limit: >= 0]
    float delay = 0.5f;
    // Force given to a hit rigid body, newtons.
    float attackImpulse = 10;
    // Longest ray, metres. [Limit: > 0]
    float attackRange = 100;
    std::string attackSound;  // clip name, played once per attack; empty for none
    std::string emptySound;   // carried; nothing plays it
    // A projectile template ("weapons/Rocket"): when set, a shot launches one from the muzzle
    // toward the aimed point instead of casting rays; the projectile does the damage.
    std::string projectile;
    // Its speed leaving the muzzle, metres per second. [Limit: > 0]
    float launchSpeed = 35;
    // Seconds after a launch until the next projectile is loaded (shown in the muzzle and
    // played as a reload). [Limit: >= 0]
    float reloadTime = 1.5f;

    static void Describe(platform::RecordFields<Attack>& f) {
        f.Field("bullet", &Attack::bullet)
            .Field("rayBullet", &Attack::rayBullet)
            .Field("delay", &Attack::delay)
            .Field("attackImpulse", &Attack::attackImpulse)
            .Field("attackRange", &Attack::attackRange)
            .Field("attackSound", &Attack::attackSound)
            .Field("emptySound", &Attack::emptySound)
            .Field("projectile", &Attack::projectile)
            .Field("launchSpeed", &Attack::launchSpeed)
            .Field("reloadTime", &Attack::reloadTime);
    }
};

}  // namespace Kestrune::AI
