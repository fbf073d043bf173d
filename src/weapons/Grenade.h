#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"

namespace Kestrune {

// A timed explosive; on an object tagged "Barrel", an explosive barrel that waits to be shot
// (BarrelExplosion) instead of running a fuse.
//
// An explosion collects every collider within `radius`, spawns `effect` there (playing its
// particle system and its sound), damages each collider's object that has an IHealth - the
// player, allies and enemies alike - pushes each collider's object that has a rigid body, and
// removes the grenade. With damageFalloff the damage falls linearly from `damage` at the centre
// to 0 at `radius` (measured to the object's position); without it every object in reach takes
// the full damage. With chainReaction a barrel caught in the blast goes off `chainDelay`
// seconds later; without it explosions set off nothing.
//
// Cost of an explosion: one sphere overlap, then O(colliders found).
class Grenade : public platform::Behaviour {
public:
    static constexpr float kUpwardsModifier = 3;  // metres the push centre is lowered by

    float radius = 0;    // metres [Limit: >= 0]
    float power = 0;     // push strength at the centre, newtons over one physics step
    int32_t damage = 0;  // to every object with health in reach
    std::string effect;  // template of the explosion effect; empty = none
    float time = 0;      // fuse, seconds
    bool damageFalloff = false;
    bool chainReaction = false;
    float chainDelay = 0.15f;  // seconds [Limit: >= 0]

    float Radius() const { return radius; }
    void SetRadius(float v) { radius = v; }
    float Power() const { return power; }
    void SetPower(float v) { power = v; }
    int32_t Damage() const { return damage; }
    void SetDamage(int32_t v) { damage = v; }
    const std::string& Effect() const { return effect; }
    void SetEffect(std::string v) { effect = std::move(v); }
    float Time() const { return time; }
    void SetTime(float v) { time = v; }

    void Start() override;
    // Explodes now (once; later calls do nothing).
    void BarrelExplosion();
    bool exploded() const { return m_exploded; }

    static void Reflect(platform::TypeBuilder<Grenade>& t);

protected:
    virtual platform::Routine Explosion(float fuse);

private:
    void Explode();
    int DamageAt(float distance) const;

    bool m_exploded = false;
};

}  // namespace Kestrune
