#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/AssetRef.h"
#include "platform/data/TypeBuilder.h"
#include "weapons/RayBullet.h"

namespace Kestrune {

// A stand-in trigger for trying out bullets and grenades before the weapons fire for real:
// while `debugFireKey` is held it fires `bullet` from this object along its forward axis every
// `debugInterval` seconds; `debugThrowKey` throws `grenadeTemplate`. Both keys are 0 (off)
// unless scene data sets them; the player never sees a control for it.
class DebugShooter : public platform::Behaviour {
public:
    platform::AssetRef<RayBullet> bullet;
    int debugFireKey = 0;         // engine key code; 0 = off
    float debugInterval = 0.1f;   // seconds between shots while held [Limit: > 0]
    int debugThrowKey = 0;        // engine key code; 0 = off
    std::string grenadeTemplate;  // thrown with debugThrowKey
    float throwImpulse = 6;       // newton-seconds

    void Update() override;

    static void Reflect(platform::TypeBuilder<DebugShooter>& t);

private:
    void Fire();
    void Throw();
    double m_nextShot = 0;
};

}  // namespace Kestrune
