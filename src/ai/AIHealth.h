#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "player/IHealth.h"

namespace Kestrune::AI {

// A soldier's hit points. They only go down: no healing, no lower bound. Every damage dealer
// (the player's weapons, explosions, other soldiers' rays) reaches it through IHealth.
class AIHealth : public platform::Component, public IHealth {
public:
    int32_t health = 100;     // starting hit points
    int32_t maxHealth = 100;  // read by nothing of the soldier's own

    int Health() const override { return health; }
    void SetHealth(int value) override { health = value; }
    int MaxHealth() const override { return maxHealth; }
    void SetMaxHealth(int value) override { maxHealth = value; }
    bool IsAlive() const override { return health > 0; }
    // Subtracts `damage` and logs a "hit" event (the health it left, the soldier's team).
    void TakeDamage(int damage) override;

    static void Reflect(platform::TypeBuilder<AIHealth>& t);

private:
    void TakeDamageByName(int32_t damage) { TakeDamage(damage); }
};

}  // namespace Kestrune::AI
