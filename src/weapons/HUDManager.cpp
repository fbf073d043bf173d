/*
 * Polls the player's health and held weapon once a frame, copies them to the interface, and drives
 * a separate message panel. Start looks up PlayerHealth and PlayerInventory on the player once and
 * keeps the references; Update then writes health through ShowHealth and the weapon texts through
 * Write. Both compare before they write, ShowHealth with lastHealth and Write with the text
 * already in the widget. A missing inventory is shown like empty hands.
 */
#include "weapons/HUDManager.h"

#include <cmath>

#include "game/GameManager.h"
#include "platform/core/GameObject.h"
#include "player/PlayerHealth.h"
#include "weapons/PlayerInventory.h"
#include "weapons/WeaponIdentifier.h"
#include "weapons/WeaponReloadSystem.h"

namespace Kestrune::UI {

std::string HUDManager::HealthText(float percent) {
    // The custom format "#": rounded half away from zero, and no digit at all for zero.
    const long whole = std::lround(percent);
    // 74.6 gives "75%", 0.5 gives "1%", and 0.4 rounds to zero and leaves a bare "%".
    return (whole == 0 ? std::string() : std::to_string(whole)) + "%";
}

void HUDManager::Start() {
    if (player) {
        m_inventory = player->gameObject().GetComponent<PlayerInventory>();
        m_health = player->gameObject().GetComponent<PlayerHealth>();
    }
    if (m_health)
        lastHealth = m_health->health;
}

// A null widget is ignored, so callers can pass the pointer of an unset reference straight in.
void HUDManager::Write(platform::Text* text, const std::string& value) {
    if (text != nullptr && text->text != value)
        text->text = value;
}

void HUDManager::ShowHealth() {
    if (!m_health || m_health->health == lastHealth)
        return;
    // Worked out in floats: 45 of 60 gives 75, so the text reads "75%" and both bars get 0.75.
    const float percent =
        static_cast<float>(m_health->health) * (100.0f / static_cast<float>(m_health->maxHealth));
    if (healthCount)
        healthCount->text = HealthText(percent);
    if (healthSlider)
        healthSlider->size = percent / 100.0f;
    // At 120 of 100 health the text reads "120%" and the scrollbar gets 1.2, but the fill stops at
    // 1.
    if (healthFill)
        healthFill->fillAmount = std::clamp(percent / 100.0f, 0.0f, 1.0f);
    lastHealth = m_health->health;
}

void HUDManager::Update() {
    ShowHealth();
    const platform::Transform* weapon = m_inventory ? m_inventory->GetActiveWeapon() : nullptr;
    if (weapon == nullptr) {
        Write(bulletCount.get(), "--");
        Write(clipCount.get(), "----");
        Write(weaponName.get(), "Hands");
        return;
    }
    // Looked up every frame, because the held weapon can change between two frames.
    if (const auto* magazine = weapon->gameObject().GetComponent<WeaponReloadSystem>()) {
        Write(bulletCount.get(), std::to_string(magazine->BulletCount()));
        Write(clipCount.get(), std::to_string(magazine->ClipCount()));
    } else {  // a blade: no rounds, rather than the last gun's
        Write(bulletCount.get(), "--");
        Write(clipCount.get(), "----");
    }
    if (const auto* id = weapon->gameObject().GetComponent<WeaponIdentifier>()) {
        if (id->Weapon())
            Write(weaponName.get(), id->Weapon()->DisplayName());
    }
}

void HUDManager::ShowMessage(const std::string& text) {
    if (!root)
        return;
    root->gameObject().SetActive(true);
    Write(message.get(), text);
}

void HUDManager::HideMessage() {
    if (!root)
        return;
    root->gameObject().SetActive(false);
    // ShowMessage turns the panel on before it writes, so clearing the text here keeps an old
    // message from coming up with it.
    Write(message.get(), "");
}

void HUDManager::Reflect(platform::TypeBuilder<HUDManager>& t) {
    t.Field("player", &HUDManager::player)
        .Field("healthSlider", &HUDManager::healthSlider)
        .Field("healthFill", &HUDManager::healthFill)
        .Field("healthCount", &HUDManager::healthCount)
        .Field("bulletCount", &HUDManager::bulletCount)
        .Field("clipCount", &HUDManager::clipCount)
        .Field("weaponName", &HUDManager::weaponName)
        .Field("weaponImage", &HUDManager::weaponImage)
        .Field("root", &HUDManager::root)
        .Field("message", &HUDManager::message)
        .Method("HideMessage", &HUDManager::HideMessage);
}

}  // namespace Kestrune::UI
