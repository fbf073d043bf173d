/*
 * Turns damage or the touch of a bullet into one wreck. TakeDamage works through health and
 * OnTriggerEnter skips it; both end in Wreck, where m_wrecked lets the sequence run once and the
 * delayed Destroy closes it.
 */
#include "ai/customDamage.h"

#include "ai/AiS.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

void customDamage::TakeDamage(int damage) {
    if (m_wrecked)
        return;
    // From 75, hits of 50 and 30 leave 25 and then -5, and the second one wrecks; health is not
    // clamped at 0.
    health -= damage;
    if (health <= 0)
        Wreck();
}

void customDamage::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().CompareTag("bullet"))
        Wreck();
}

void customDamage::Wreck() {
    if (m_wrecked || isDoomed())
        return;
    // Set before the explosion is switched on, so a hit that comes back from inside the calls
    // below returns at the guard.
    m_wrecked = true;
    if (explosion)
        explosion->SetActive(true);
    // A wreck drives no more.
    if (auto* vehicle = GetComponent<AiS>())
        vehicle->Halt();
    Char();
    if (engine().events().enabled()) {
        const platform::Vector3 at = transform().position();
        engine().events().Emit(
            {{"ev", "wreck"}, {"name", gameObject().name()}, {"position", {at.x, at.y, at.z}}});
    }
    engine().Destroy(&gameObject(), destroyDelay);
}

void customDamage::Char() {
    for (platform::MeshRenderer* look :
         gameObject().GetComponentsInChildren<platform::MeshRenderer>()) {
        look->color = charred;
        look->unlit = false;  // lamps go out
    }
}

void customDamage::Reflect(platform::TypeBuilder<customDamage>& t) {
    t.Field("explosion", &customDamage::explosion)
        .Field("health", &customDamage::health)
        .Field("maxHealth", &customDamage::maxHealth)
        .Field("destroyDelay", &customDamage::destroyDelay)
        .Field("charred", &customDamage::charred)
        .Method("TakeDamage", &customDamage::TakeDamageByName)
        .Method("Wreck", &customDamage::Wreck);
}
