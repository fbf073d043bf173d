/*
 * Turns distance covered into step sounds: Update adds up the movement between frames, and Step
 * probes the ground once stepLength is reached. It looks at the change of position alone, so it
 * needs neither the nav agent nor the animation.
 */
#include "ai/AIFootsteps.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"
#include "player/FootstepsSoundSystem.h"

namespace Kestrune::AI {

namespace {
// The ground probe starts this far above the soldier's feet, metres.
constexpr float kProbeHeight = 0.3f;
}  // namespace

void AIFootsteps::Start() {
    m_audio = GetComponent<platform::AudioSource>();
    // Without this the first frame would count the distance from the world origin as walked.
    m_last = transform().position();
}

void AIFootsteps::Update() {
    const platform::Vector3 now = transform().position();
    platform::Vector3 moved = now - m_last;
    // Falling or being lifted is not walking.
    moved.y = 0;
    m_last = now;
    m_walked += moved.magnitude();
    if (m_walked < stepLength)
        return;
    // The excess is dropped, so a frame gives at most one step: 1.3 m plus 0.2 m passes 1.4 m, and
    // counting restarts at 0.
    m_walked = 0;
    Step();
}

void AIFootsteps::Step() {
    if (!m_audio)
        return;
    platform::RaycastHit hit;
    const platform::Vector3 from = transform().position() + platform::Vector3::Up() * kProbeHeight;
    // From 0.3 m above the feet, 0.6 m down: ground up to 0.3 m below them is found, and a deeper
    // drop stays silent.
    if (!platform::Physics::Raycast(engine(), from, platform::Vector3::Down(), hit,
                                    kProbeHeight * 2, static_cast<uint32_t>(groundMask),
                                    platform::QueryTriggerInteraction::Ignore))
        return;
    const auto& material = hit.collider()->sharedMaterial;
    FootstepsSoundSystem::Play(
        surfaceList, material ? material->name : FootstepsSoundSystem::kNotDefined, *m_audio);
}

void AIFootsteps::Reflect(platform::TypeBuilder<AIFootsteps>& t) {
    t.Field("surfaceList", &AIFootsteps::surfaceList)
        .Field("stepLength", &AIFootsteps::stepLength)
        .Field("groundMask", &AIFootsteps::groundMask);
}

}  // namespace Kestrune::AI
