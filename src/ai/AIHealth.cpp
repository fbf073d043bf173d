/*
 * Applies damage by plain subtraction, then raises the hit event, so the event carries the health
 * that is left.
 */
#include "ai/AIHealth.h"

#include "ai/SoldierEvents.h"

namespace Kestrune::AI {

void AIHealth::TakeDamage(int damage) {
    health -= damage;
    SoldierEvents::Hit(*this, damage, health);
}

void AIHealth::Reflect(platform::TypeBuilder<AIHealth>& t) {
    t.Field("health", &AIHealth::health)
        .Field("maxHealth", &AIHealth::maxHealth)
        .Method("TakeDamage", &AIHealth::TakeDamageByName);
}

}  // namespace Kestrune::AI
