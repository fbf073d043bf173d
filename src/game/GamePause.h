#pragma once

#include "ui/UIScreen.h"

// The pause screen. Its resume, restart and menu buttons are the base screen's.
class GamePause : public UIScreen {
public:
    // First start: a full-screen ad, and game time stopped.
    void Start() override;

    static void Reflect(platform::TypeBuilder<GamePause>& t) { t.Base<UIScreen>(); }
};
