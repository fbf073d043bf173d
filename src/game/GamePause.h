#pragma once

#include <cstdint>

#include "ui/UIScreen.h"

// The pause screen. Its resume, restart and menu buttons are the base screen's; the Menu
// action (Escape, the Android back key), which opened it, also resumes.
class GamePause : public UIScreen {
public:
    // First start: a full-screen ad, and game time stopped.
    void Start() override;
    void OnEnable() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<GamePause>& t) { t.Base<UIScreen>(); }

private:
    int64_t m_shownAt = -1;  // the frame it was shown: the press that opened it is not a resume
};
