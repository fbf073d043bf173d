/*
 * Fires a ray bullet or throws a grenade from this object on raw key input, without going through
 * a weapon. Update polls both keys; Fire and Throw each fill a launch record from the transform
 * and name the root object as the shooter.
 */
#include "weapons/DebugShooter.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "weapons/ProjectileLauncher.h"

namespace Kestrune {

void DebugShooter::Update() {
    const platform::Input* input = engine().GetSubsystem<platform::Input>();
    if (input == nullptr)
        return;
    // The next shot is timed from the frame that fired, not from when it was due: at an interval
    // of 0.1 and frames of 0.04 seconds, shots leave at 0, 0.12 and 0.24.
    if (debugFireKey != 0 && input->GetKey(debugFireKey) && engine().time().time >= m_nextShot) {
        m_nextShot = engine().time().time + debugInterval;
        Fire();
    }
    // Reacts to the press alone, so holding the key throws one grenade.
    if (debugThrowKey != 0 && input->GetKeyDown(debugThrowKey))
        Throw();
}

void DebugShooter::Fire() {
    if (!bullet)
        return;
    platform::GameObject& shooter = transform().root().gameObject();
    RayShot shot;
    shot.origin = transform().position();
    shot.direction = transform().forward();
    shot.shooter = &shooter;
    // The sound source is looked up on the root object, not on this one.
    shot.audioSource = shooter.GetComponent<platform::AudioSource>();
    const int hits = bullet->Fire(engine(), shot);
    // The bullet has already been fired by now; turning events off drops just the report.
    if (engine().events().enabled()) {
        engine().events().Emit({{"ev", "debug_shot"},
                                {"bullet", bullet->assetPath()},
                                {"from", {shot.origin.x, shot.origin.y, shot.origin.z}},
                                {"towards", {shot.direction.x, shot.direction.y, shot.direction.z}},
                                {"hits", hits}});
    }
}

void DebugShooter::Throw() {
    if (grenadeTemplate.empty())
        return;
    ProjectileLaunch launch;
    // Starts 0.6 units ahead of this object. Adding 0.3 of up to forward tilts the throw about 17
    // degrees above the forward axis; the sum is about 1.04 long and is not normalized here.
    launch.origin = transform().position() + transform().forward() * 0.6f;
    launch.direction = transform().forward() + transform().up() * 0.3f;
    launch.impulse = throwImpulse;
    launch.shooter = &transform().root().gameObject();
    ProjectileLauncher::Launch(engine(), grenadeTemplate, launch);
}

void DebugShooter::Reflect(platform::TypeBuilder<DebugShooter>& t) {
    t.Field("bullet", &DebugShooter::bullet)
        .Field("debugFireKey", &DebugShooter::debugFireKey)
        .Field("debugInterval", &DebugShooter::debugInterval)
        .Field("debugThrowKey", &DebugShooter::debugThrowKey)
        .Field("grenadeTemplate", &DebugShooter::grenadeTemplate)
        .Field("throwImpulse", &DebugShooter::throwImpulse);
}

}  // namespace Kestrune
