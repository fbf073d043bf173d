/*
 * Gives screens their common enable and hide steps and the menu, restart and resume buttons. An
 * optional ITweenBehaviour on the same object, found in Awake, takes over showing and hiding, so a
 * derived class that overrides Awake or OnEnable must call these.
 */
#include "ui/UIScreen.h"

#include "game/GameManager.h"
#include "game/Player.h"
#include "game/Timer.h"
#include "ui/UIManager.h"

void UIScreen::Awake() {
    tweenBehaviour = GetComponent<ITweenBehaviour>();
}

void UIScreen::OnEnable() {
    // The in-mission screen hands the controls to the player; any other screen of a mission
    // stands in front of the play and takes them away.
    if (GameManager::player)
        GameManager::player->SetControlsActive(Name == SCREEN_NAME::GAME_PLAY);
    // isTimeScaleSetZero counts only when there is no tween behaviour.
    if (tweenBehaviour) {
        tweenBehaviour->Show();
    } else if (isTimeScaleSetZero) {
        engine().SetTimeScale(0);
    }
}

void UIScreen::HideScreen() {
    if (tweenBehaviour) {
        tweenBehaviour->Hide();
    } else {
        gameObject().SetActive(false);
    }
}

void UIScreen::OnMenuButton() {
    // Time is restored before the game state is looked up, so a missing GameManager does not leave
    // the game frozen.
    engine().SetTimeScale(1);
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    game->PlayButtonSound();
    game->gameStatus = GAME_STATUS::BEGIN;
    game->ResetScore();
    game->LeaveMission();
    engine().LoadScene("Menu");
}

void UIScreen::OnRestartButton() {
    engine().SetTimeScale(1);
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    game->PlayButtonSound();
    game->gameStatus = GAME_STATUS::GAME_PLAY;
    game->LeaveMission();
    // Reloads the running scene by its own build index, so restart works for each mode.
    engine().LoadScene(engine().activeScene()->buildIndex());
    game->RedTeamScore = 0;
    game->BlueTeamScore = 0;
}

void UIScreen::OnResumeButton() {
    if (GameManager::TIMER)
        GameManager::TIMER->SetIsPause(false);
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    game->PlayButtonSound();
    game->gameStatus = GAME_STATUS::GAME_PLAY;
    engine().SetTimeScale(1);
    if (GameManager::UI)
        GameManager::UI->Show(SCREEN_NAME::GAME_PLAY);
}
