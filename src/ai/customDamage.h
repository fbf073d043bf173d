#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Color.h"
#include "player/IHealth.h"

// An object that blows up when it has taken enough hits: a car, a fuel tank.
//
// Hits reach it three ways, all ending in the same wreck: a ray bullet or a blast through
// IHealth (TakeDamage; the ray weapons and Grenade's explosion deliver to the IHealth of what
// they hit), and a physical bullet - a collider tagged "bullet" - entering one of its trigger
// volumes, which wrecks it at once. Damage takes `health` down; at 0 or below the object is
// wrecked: `explosion` (a child kept inactive until then, typically a Grenade with no fuse and
// a pooled effect) is switched on, a vehicle (AiS) stops dead, every renderer of the object
// turns to `charred`, and the object itself is destroyed `destroyDelay` seconds later. Later
// hits do nothing. A "wreck" event goes to the event log.
//
// Cost: nothing a frame; a hit is a few comparisons; the wreck O(renderers of the object).
class customDamage : public platform::Behaviour, public Kestrune::IHealth {
public:
    platform::Ref<platform::GameObject> explosion;  // may be empty: then only the destroy
    int32_t health = 75;                            // hit points before it blows [Limit: > 0]
    int32_t maxHealth = 75;                         // read by nothing of its own
    float destroyDelay = 1;  // seconds from the wreck to the object's removal [Limit: >= 0]
    platform::Color charred{0.1f, 0.09f, 0.08f, 1};  // the wreck's colour

    int Health() const override { return health; }
    void SetHealth(int value) override { health = value; }
    int MaxHealth() const override { return maxHealth; }
    void SetMaxHealth(int value) override { maxHealth = value; }
    bool IsAlive() const override { return !m_wrecked; }
    void TakeDamage(int damage) override;

    void OnTriggerEnter(platform::Collider& other) override;

    // Blows it up now (once; later calls do nothing).
    void Wreck();
    bool wrecked() const { return m_wrecked; }

    static void Reflect(platform::TypeBuilder<customDamage>& t);

private:
    void TakeDamageByName(int32_t damage) { TakeDamage(damage); }
    void Char();

    bool m_wrecked = false;
};
