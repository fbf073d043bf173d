#pragma once

#include <string>

#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector3.h"
#include "weapons/PhysicsBullet.h"

namespace platform {
class Collider;
}

namespace Kestrune {

// A launcher's rocket: a physics bullet that goes off where it first meets something. The
// blast, centred where it struck, hurts each health within `radius` once, by `damage` at the
// centre falling linearly to 0 at `radius` (the distance is to where the line from the centre
// to the middle of the target's collider meets its surface), pushes the rigid bodies there, and
// shows `effect` from the effect pool (fire, smoke and its bang). A target whose line from the
// centre meets something else first (a wall, a crate, another body) is shielded: no damage,
// no push. The shooter and everything under it are neither struck nor hurt. The touched
// object takes no damage of its own beyond the blast (no double hit).
//
// A fast rocket would pass through a thin wall or a body between two physics steps, so each
// step it casts a ray along the way it is about to fly and bursts at what the ray meets; the
// contact of its collider is the fallback. A rocket bursts once; with nothing met it goes at
// the end of its `lifetime`.
//
// Cost: a step in flight, one ray; a blast, one sphere overlap and one line per collider it
// finds, O(colliders found).
class Rocket : public PhysicsBullet {
public:
    std::string effect;  // template of the explosion effect, from the pool; empty = none

    void FixedUpdate() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    static void Reflect(platform::TypeBuilder<Rocket>& t);

protected:
    void ExplosionForce(float explosionPower, float explosionRadius) override;
    void OnHitDamage(const platform::Collision& collision, int damageValue) override;

private:
    // Bursts at `point`, set back a little against `flight` (unit, or zero) so the blast's
    // lines start clear of the surface struck; then the rocket goes.
    void BurstAt(platform::Vector3 point, platform::Vector3 flight);
    // The damage at `distance` metres from the centre.
    int DamageAt(float distance) const;
    // The distance along the line from `centre` to the middle of `target`, or a negative
    // value when something other than the target's own object meets the line first.
    float ExposedDistance(platform::Vector3 centre, const platform::Collider& target) const;

    bool m_exploded = false;
};

}  // namespace Kestrune
