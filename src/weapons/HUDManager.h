#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace Kestrune {
class PlayerHealth;
class PlayerInventory;
}  // namespace Kestrune

namespace Kestrune::UI {

// The player's numbers on the in-game interface: health as a percentage and a bar, the bullets
// in the magazine and in reserve, and the held weapon's name ("--", "----" and "Hands" with no
// weapon). Health is rewritten only when it changes, the other texts only when they differ.
// Also a message panel. (The auto-fire switch is the in-mission screen's, GamePlayUI.)
//
// Cost a frame: a few integer compares and at most three short text writes.
class HUDManager : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> player;        // inventory and health are found on it
    platform::Ref<platform::Scrollbar> healthSlider;  // optional: its size is the health share
    platform::Ref<platform::Image> healthFill;        // optional: the drawn bar, filled alike
    platform::Ref<platform::Text> healthCount;        // optional: "75%"
    platform::Ref<platform::Text> bulletCount;
    platform::Ref<platform::Text> clipCount;
    platform::Ref<platform::Text> weaponName;
    std::string weaponImage;                  // sprite of the held weapon; not drawn here
    platform::Ref<platform::Transform> root;  // optional message panel
    platform::Ref<platform::Text> message;    // text inside the panel
    int lastHealth = 0;

    platform::Text* HealthCount() const { return healthCount.get(); }
    platform::Text* BulletCount() const { return bulletCount.get(); }
    platform::Text* ClipCount() const { return clipCount.get(); }
    platform::Text* WeaponName() const { return weaponName.get(); }

    // Shows `text` in the message panel, when there is one.
    void ShowMessage(const std::string& text);
    void HideMessage();
    // Flips the game's auto-fire flag (the touch HUD's switch).
    // The health text for `percent`: the nearest whole number ("" for 0) and "%".
    static std::string HealthText(float percent);

    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<HUDManager>& t);

private:
    void ShowHealth();
    static void Write(platform::Text* text, const std::string& value);

    platform::Ref<PlayerInventory> m_inventory;
    platform::Ref<PlayerHealth> m_health;
};

}  // namespace Kestrune::UI
