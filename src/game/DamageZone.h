#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

// A hazard volume (fire, electrified floor): while a damageable object stands in its trigger,
// it takes `damage` every `interval` seconds, the first time on entering.
class DamageZone : public platform::Behaviour {
public:
    int damage = 10;
    float interval = 1;  // seconds [Limit: > 0]

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;

    static void Reflect(platform::TypeBuilder<DamageZone>& t) {
        t.Field("damage", &DamageZone::damage).Field("interval", &DamageZone::interval);
    }

private:
    void Hurt(platform::Collider& other);
    double m_nextHurt = 0;
};
