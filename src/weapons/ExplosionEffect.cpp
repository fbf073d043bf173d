/*
 * Takes a copy of an explosion effect from the pool, places it unrotated at the given point and
 * starts it. Particles and sound are each optional: a template with only one of them plays just
 * that one.
 */
#include "weapons/ExplosionEffect.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/EffectPool.h"
#include "platform/render/ParticleSystem.h"

namespace Kestrune {

void PlayExplosionEffect(platform::Engine& engine, std::string_view effect, platform::Vector3 at) {
    if (effect.empty())
        return;
    platform::GameObject* spawned =
        platform::EffectPool::Of(engine).Spawn(effect, at, platform::Quaternion::Identity());
    if (spawned == nullptr)
        return;
    if (auto* particles = spawned->GetComponent<platform::ParticleSystem>())
        particles->Play();
    if (auto* bang = spawned->GetComponent<platform::AudioSource>())
        bang->Play();
}

}  // namespace Kestrune
