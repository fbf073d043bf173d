#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

// The briefing panel, opened by the armory before a Sniper mission: its start button opens the
// loading screen.
class LevelDescriptionScreen : public platform::Behaviour {
public:
    void OnStartButton();

    static void Reflect(platform::TypeBuilder<LevelDescriptionScreen>& t) {
        t.Method("OnStartButton", &LevelDescriptionScreen::OnStartButton);
    }
};
