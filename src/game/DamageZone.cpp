/*
 * Hurts the living health holder at the root of whatever touches the trigger, at once on entry and
 * then once per interval.
 */
#include "game/DamageZone.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/IHealth.h"

void DamageZone::OnTriggerEnter(platform::Collider& other) {
    m_nextHurt = 0;
    Hurt(other);
}

void DamageZone::OnTriggerStay(platform::Collider& other) {
    Hurt(other);
}

void DamageZone::Hurt(platform::Collider& other) {
    const double now = engine().time().time;
    // The 1e-9 slack keeps clock rounding from delaying a hit that is due.
    if (now + 1e-9 < m_nextHurt)
        return;
    // Damage goes to the root of what was touched, where health lives.
    auto* health = other.transform().root().gameObject().GetComponent<Kestrune::IHealth>();
    if (health == nullptr || !health->IsAlive())
        return;
    m_nextHurt = now + interval;
    health->TakeDamage(damage);
}
