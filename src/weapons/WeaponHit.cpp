/*
 * Turns a physics hit into decals, sounds and a log event by matching the surface's material name
 * against a table. The ray and contact entry points reduce their input to a collider, a point and
 * a normal and hand these to Apply, the one place where rows are matched. No state is kept between
 * calls; the random draws come from the engine's generator, so each hit moves that sequence on.
 */
#include "weapons/WeaponHit.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactPoint.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/EffectPool.h"

namespace Kestrune {

namespace {

// `choices` must not be empty, since there would be no index to draw; Apply tests each list first.
// The result refers into the table row, so it lives as long as the row does.
const std::string& Pick(platform::Random& random, const std::vector<std::string>& choices) {
    return choices[static_cast<size_t>(random.Range(0, static_cast<int>(choices.size())))];
}

}  // namespace

void WeaponHit::OnRay(const std::vector<WeaponHitParams>& hitEffects,
                      const platform::RaycastHit& hit, platform::AudioSource* audioSource) {
    if (hit.collider() != nullptr)
        Apply(hitEffects, *hit.collider(), hit.point, hit.normal, audioSource);
}

void WeaponHit::OnCollision(const std::vector<WeaponHitParams>& hitEffects,
                            const platform::Collision& collision,
                            const platform::ContactPoint& contactPoint,
                            platform::AudioSource* audioSource) {
    if (collision.collider() != nullptr)
        Apply(hitEffects, *collision.collider(), contactPoint.point, contactPoint.normal,
              audioSource);
}

void WeaponHit::Apply(const std::vector<WeaponHitParams>& hitEffects, platform::Collider& collider,
                      platform::Vector3 point, platform::Vector3 normal,
                      platform::AudioSource* audioSource) {
    if (!collider.sharedMaterial)
        return;
    const std::string& surface = collider.sharedMaterial->name;
    platform::Engine& engine = collider.engine();
    for (const WeaponHitParams& row : hitEffects) {
        if (row.SurfaceName != surface)
            continue;
        // These stay null when the row's list is empty, and the event then carries an empty string
        // in their place.
        const std::string* decal = nullptr;
        const std::string* sound = nullptr;
        if (!row.HitDecal.empty()) {
            decal = &Pick(engine.random(), row.HitDecal);
            platform::EffectPool::Of(engine).Spawn(
                *decal, point, platform::Quaternion::LookRotation(normal, platform::Vector3::Up()),
                &collider.transform());
        }
        if (!row.HitSound.empty()) {
            // The clip is drawn even without an audio source, so the random sequence is the same
            // whether or not the shooter can be heard.
            sound = &Pick(engine.random(), row.HitSound);
            if (audioSource != nullptr)
                audioSource->PlayOneShot(*sound);
        }
        if (engine.events().enabled()) {
            // One event goes out for each matching row, so two rows for the same material log two
            // impacts. "clip" names a sound only if it was really played.
            engine.events().Emit({{"ev", "impact"},
                                  {"surface", surface},
                                  {"object", collider.gameObject().name()},
                                  {"decal", decal ? *decal : ""},
                                  {"clip", sound && audioSource ? *sound : ""}});
        }
    }
}

}  // namespace Kestrune
