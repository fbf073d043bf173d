#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/RecordFields.h"
#include "weapons/BulletSpreadParam.h"

namespace platform {
class Engine;
}

namespace Kestrune {

class FPController;
class NGMouseLook;
class WeaponAnimationSystem;

// The inaccuracy and recoil of one weapon, owned by its WeaponAttackSystem. Before a shot the
// muzzle turns by a random angle from the spread row of the weapon's animation state (drawn
// afresh every shot: it neither grows with fire nor recovers). After a shot the camera kicks
// for a moment and the look controller's target climbs; the climb is never taken back, the
// player pulls the view down.
//
// Units: amplitudes are offsets of quaternion components (0.01 of x is about 1.15 degrees of
// pitch near level), not angles. The climb acts on the look controller's target, which keeps
// x = tan(pitch / 2) unnormalised, so a shot climbs the same x at every pitch.
//
// Cost: O(rows of the table) per shot.
class SpreadSystem {
public:
    float amplitudeX = 0;     // camera kick upward, quaternion x units
    float amplitudeZmin = 0;  // roll target may go this far below the current z
    float amplitudeZmax = 0;  // ... and this far above
    float force = 0;          // kick speed: fraction per second of the way to the kick target
    bool lockCamera = false;  // true: no climb, only the kick
    float speed = 0;          // climb per shot: camera target x loses speed x frame time
    std::vector<BulletSpreadParam> bulletSpreadParams;
    platform::Ref<platform::Transform> fpsCamera;
    platform::Ref<FPController> mouseLookOwner;  // the controller whose look is climbed

    void Initialize(platform::Transform& camera, FPController& controller);
    NGMouseLook* MouseLook() const;

    // Kicks the camera and climbs the aim; once per shot, after it.
    virtual void CameraSpreadProcessing(platform::Engine& engine);
    // Turns the muzzle by the spread of the active state's rows (each matching row draws in
    // turn, the last decides); no matching row leaves it as it was.
    virtual void BulletSpreadProcessing(platform::Engine& engine, platform::Transform& attackPoint,
                                        const WeaponAnimationSystem* weaponAnimation);
    virtual ~SpreadSystem() = default;

    static void Describe(platform::RecordFields<SpreadSystem>& f) {
        f.Field("amplitudeX", &SpreadSystem::amplitudeX)
            .Field("amplitudeZmin", &SpreadSystem::amplitudeZmin)
            .Field("amplitudeZmax", &SpreadSystem::amplitudeZmax)
            .Field("force", &SpreadSystem::force)
            .Field("lockCamera", &SpreadSystem::lockCamera)
            .Field("speed", &SpreadSystem::speed)
            .Field("bulletSpreadParams", &SpreadSystem::bulletSpreadParams);
    }
};

}  // namespace Kestrune
