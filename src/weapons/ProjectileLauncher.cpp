/*
 * Places a projectile template at the launch origin facing its flight, tells its bullet who fired
 * it, then gives its body the push, all within one call.
 */
#include "weapons/ProjectileLauncher.h"

#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/PhysicsBullet.h"

namespace Kestrune {

platform::GameObject* ProjectileLauncher::Launch(platform::Engine& engine,
                                                 std::string_view templateName,
                                                 const ProjectileLaunch& launch) {
    // Unit length keeps the push equal to launch.impulse: direction (0, 0, 5) with impulse 10
    // pushes by 10, not 50.
    const platform::Vector3 forward = launch.direction.normalized();
    platform::GameObject* projectile = engine.Instantiate(
        templateName, launch.origin, platform::Quaternion::LookRotation(forward));
    if (projectile == nullptr)
        return nullptr;
    if (auto* bullet = projectile->GetComponent<PhysicsBullet>())
        bullet->SetShooter(launch.shooter);
    if (auto* body = projectile->GetComponent<platform::Rigidbody>())
        body->AddForce(forward * launch.impulse, platform::ForceMode::Impulse);
    return projectile;
}

}  // namespace Kestrune
