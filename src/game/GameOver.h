#pragma once

#include "platform/core/Routine.h"
#include "platform/ui/Text.h"
#include "ui/UIScreen.h"

// The Game Over screen: why the mission was lost, and a rewarded video that continues it with
// 30 s more than the level's time. Its restart and menu buttons are the base screen's.
class GameOver : public UIScreen {
public:
    static constexpr float kContinueBonusSeconds = 30;

    platform::Ref<platform::Text> dialogueText;        // declared; not used
    platform::Ref<platform::Text> dialogueTextHealth;  // declared; not used
    // Says how the mission was lost; optional.
    platform::Ref<platform::Text> reasonText;

    // First start: Game Over status, then after 1.5 s of game time a full-screen ad.
    void Start() override;
    // The base enable step; the reason is written each time the screen shows.
    void OnEnable() override;

    void OnRewardedVideoButton();
    void OnRewardedVideoButtonHealth();
    // The continue, once a rewarded video ran to its end: the countdown restarts at the level's
    // time + 30 s, a killed player lives again at full health, play resumes on the in-mission
    // screen.
    void OnRewardedVideoAdCompletedGameOverStop();

    // How the mission in this scene was lost, as the player reads it.
    static const char* ReasonText();

    static void Reflect(platform::TypeBuilder<GameOver>& t);

private:
    platform::Routine AdRoutine();
};
