#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace Kestrune {

class FPController;

// The player's own look settings from the preference store, applied to the first-person
// controller's look: the look sensitivity, a separate one while aiming down the sight, and an
// aim assist that slows the look while the screen's centre rests on an enemy ("RedTeamAI").
// Stored as whole percentages; a missing key keeps the controller exactly as its scene data
// set it (100, 100 and 0). Read at start; `vantage prefs set LOOK_SENSITIVITY 150` changes it.
//
// Cost a frame: two multiplications; one ray when the assist is on.
class AimSettings : public platform::Behaviour {
public:
    inline static const std::string kLookKey = "LOOK_SENSITIVITY";  // percent [10..400]
    inline static const std::string kAimKey = "AIM_SENSITIVITY";    // percent [10..400]
    inline static const std::string kAssistKey = "AIM_ASSIST";      // percent [0..100]
    // The look's speed over an enemy at full assist, as a share of its own.
    static constexpr float kFullAssistScale = 0.4f;

    float lookScale = 1;      // of the controller's sensitivities
    float aimScale = 1;       // instead of lookScale while aiming
    float assist = 0;         // 0 off .. 1 full
    float assistRange = 150;  // metres the assist looks for an enemy

    // The factor on the controller's sensitivities this frame.
    float Factor(bool aiming, bool onEnemy) const;

    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<AimSettings>& t);

private:
    float Read(const std::string& key, int fallback, int low, int high);
    bool CentreOnEnemy() const;

    platform::Ref<FPController> m_controller;
    float m_baseX = 0, m_baseY = 0;
};

}  // namespace Kestrune
