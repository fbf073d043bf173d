#pragma once

#include "game/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "ui/ITweenBehaviour.h"

// A full-screen panel shown by the screen manager under its Name. It can carry a show/hide
// motion and stop game time while it is up; it provides the in-mission buttons back to the
// menu, restart and resume.
class UIScreen : public platform::Behaviour {
public:
    SCREEN_NAME Name = SCREEN_NAME::MAIN_MENU;
    platform::Ref<ITweenBehaviour> tweenBehaviour;  // found at wake-up on the same object
    bool isTimeScaleSetZero = false;

    void Awake() override;
    // The base enable step: start the show motion, or stop time at once when asked to.
    void OnEnable() override;
    // Hides with the motion (which deactivates the object at its end), or at once.
    void HideScreen();

    virtual void OnMenuButton();
    virtual void OnRestartButton();
    virtual void OnResumeButton();

    static void Reflect(platform::TypeBuilder<UIScreen>& t) {
        t.Field("Name", &UIScreen::Name)
            .Field("isTimeScaleSetZero", &UIScreen::isTimeScaleSetZero)
            .Method("HideScreen", &UIScreen::HideScreen)
            .Method("OnMenuButton", &UIScreen::OnMenuButton)
            .Method("OnRestartButton", &UIScreen::OnRestartButton)
            .Method("OnResumeButton", &UIScreen::OnResumeButton);
    }
};
