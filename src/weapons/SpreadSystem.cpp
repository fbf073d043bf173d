/*
 * Turns a muzzle to a random angle from the rows of the weapon's current animation state, and
 * separately kicks the camera and lowers the look target's x. Initialize supplies the camera and
 * controller; while either is unset, its half of the camera step is skipped.
 */
#include "weapons/SpreadSystem.h"

#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "player/FPController.h"
#include "weapons/WeaponAnimationSystem.h"

namespace Kestrune {

void SpreadSystem::Initialize(platform::Transform& camera, FPController& controller) {
    fpsCamera = &camera;
    mouseLookOwner = &controller;
}

NGMouseLook* SpreadSystem::MouseLook() const {
    return mouseLookOwner ? &mouseLookOwner->MouseLook() : nullptr;
}

void SpreadSystem::BulletSpreadProcessing(platform::Engine& engine,
                                          platform::Transform& attackPoint,
                                          const WeaponAnimationSystem* weaponAnimation) {
    if (weaponAnimation == nullptr)
        return;
    const std::string& state = weaponAnimation->ActiveState();
    platform::Random& random = engine.random();
    for (const BulletSpreadParam& row : bulletSpreadParams) {
        if (row.state != state)
            continue;
        const float x = random.Range(row.minX, row.maxX);
        const float y = random.Range(row.minY, row.maxY);
        // The rotation is set, not added to the old one, so earlier shots' spread does not build
        // up.
        attackPoint.SetLocalRotation(platform::Quaternion::Euler(x, y, 0));
    }
}

void SpreadSystem::CameraSpreadProcessing(platform::Engine& engine) {
    const float dt = engine.time().deltaTime;
    if (fpsCamera) {
        const platform::Quaternion q = fpsCamera->localRotation();
        // With z 0.02, amplitudeZmin 0.01 and amplitudeZmax 0.03, the roll target falls between
        // 0.01 and 0.05.
        const float z = engine.random().Range(q.z - amplitudeZmin, q.z + amplitudeZmax);
        const platform::Quaternion kick(q.x - amplitudeX, q.y, z, q.w);  // not renormalised
        // Force 5 over a 0.02 s frame goes a tenth of the way to the kick.
        fpsCamera->SetLocalRotation(platform::Quaternion::Slerp(q, kick, force * dt));
    }
    if (!lockCamera) {
        if (NGMouseLook* look = MouseLook())
            look->m_CameraTargetRot.x -= speed * dt;
    }
}

}  // namespace Kestrune
