#pragma once

#include <string_view>

#include "platform/math/Vector3.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace Kestrune {

// One projectile leaving a muzzle or a hand.
struct ProjectileLaunch {
    platform::Vector3 origin;     // world, metres
    platform::Vector3 direction;  // world; need not be unit length [Limit: not zero]
    float impulse = 0;            // newton-seconds along `direction` given to its rigid body
    // Who launches it: a PhysicsBullet passes over contacts with this hierarchy. May be null.
    const platform::GameObject* shooter = nullptr;
};

// Spawns projectile and grenade templates the way weapons and soldiers launch them: at the
// origin, facing along the direction, with the impulse on the template's rigid body. From then
// on the projectile is on its own (PhysicsBullet, Grenade).
class ProjectileLauncher {
public:
    ProjectileLauncher() = delete;

    // The spawned object, or nullptr when the template cannot be built (the engine logs why).
    static platform::GameObject* Launch(platform::Engine& engine, std::string_view templateName,
                                        const ProjectileLaunch& launch);
};

}  // namespace Kestrune
