#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "weapons/WeaponHitParams.h"

namespace platform {
class AudioSource;
class Collider;
class Collision;
struct ContactPoint;
struct RaycastHit;
}  // namespace platform

namespace Kestrune {

// The marks and sounds a hit leaves, chosen by the physics material of the surface hit. Every
// row of the table whose SurfaceName is the material's name places one of its decals (drawn
// at random) at the hit point, facing out of the surface and parented to the collider hit so
// that it moves with it, and plays one of its sounds (drawn at random) once on the shooter's
// audio source. A collider without a material gets nothing.
//
// Decals come from the engine's EffectPool, so their number stays bounded however long the
// shooting goes on. Cost: O(rows) string compares, plus one pooled spawn and one sound per
// matching row.
class WeaponHit {
public:
    WeaponHit() = delete;

    // `audioSource` may be null: no sound then.
    static void OnRay(const std::vector<WeaponHitParams>& hitEffects,
                      const platform::RaycastHit& hit, platform::AudioSource* audioSource);
    // The same for a contact: the other collider of `collision`, at `contactPoint`.
    static void OnCollision(const std::vector<WeaponHitParams>& hitEffects,
                            const platform::Collision& collision,
                            const platform::ContactPoint& contactPoint,
                            platform::AudioSource* audioSource);

private:
    static void Apply(const std::vector<WeaponHitParams>& hitEffects, platform::Collider& collider,
                      platform::Vector3 point, platform::Vector3 normal,
                      platform::AudioSource* audioSource);
};

}  // namespace Kestrune
