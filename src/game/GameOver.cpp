/*
 * Sets the lost status and asks for an interstitial when the Game Over screen first starts, and
 * writes the reason for the loss each time the screen is enabled. A rewarded video is requested
 * through the ads manager; the continue handler, which nothing here calls directly, then puts the
 * same scene back into play. It does so by rewriting state shared through GameManager: time scale,
 * timer, status and the player's health.
 */
#include "game/GameOver.h"

#include "game/GameController.h"
#include "game/GameManager.h"
#include "game/Player.h"
#include "game/Timer.h"
#include "player/PlayerHealth.h"
#include "store/AdsManager.h"
#include "ui/UIManager.h"

namespace {
constexpr float kAdDelaySeconds = 1.5f;
constexpr int32_t kLosingPoints = 25;
}  // namespace

void GameOver::Start() {
    GameManager::isVideoShown = false;
    if (GameManager* game = GameManager::Require(*this))
        game->gameStatus = GAME_STATUS::GAME_OVER;
    StartCoroutine(AdRoutine());
}

platform::Routine GameOver::AdRoutine() {
    co_await platform::WaitForSeconds{kAdDelaySeconds};
    if (AdsManager* ads = AdsManager::Instance(engine()))
        ads->ShowInterstitial();
}

const char* GameOver::ReasonText() {
    GameManager* game = GameManager::Instance();
    // The tests run in order of precedence: with 25 red points and no seconds left, the text names
    // the red team, not the clock. Being killed is what remains when neither holds, including when
    // there is no timer to ask.
    if (game && game->RedTeamScore >= kLosingPoints)
        return "THE RED TEAM WON THE MATCH";
    if (GameManager::TIMER && GameManager::TIMER->RemainingTime() <= 0)
        return "TIME IS UP";
    return "YOU WERE KILLED";
}

void GameOver::OnEnable() {
    UIScreen::OnEnable();
    if (reasonText)
        reasonText->text = ReasonText();
}

void GameOver::OnRewardedVideoButton() {
    if (AdsManager* ads = AdsManager::Instance(engine()))
        ads->ShowRewVideo();
}

void GameOver::OnRewardedVideoButtonHealth() {
    if (GameManager* game = GameManager::Require(*this))
        game->PlayButtonSound();
    OnRewardedVideoButton();
}

void GameOver::OnRewardedVideoAdCompletedGameOverStop() {
    GameManager* game = GameManager::Require(*this);
    GameController* controller = GameManager::CONTROLLER.get();
    Timer* timer = GameManager::TIMER.get();
    Level* level = controller ? controller->CurrentLevel() : nullptr;
    // Everything the continue depends on is checked before the first change, so a refused continue
    // leaves time scale, clock and status as they were.
    if (game == nullptr || timer == nullptr || level == nullptr) {
        engine().log().Error("\"" + gameObject().path() +
                             "\": the continue needs the mission's controller, timer and level");
        return;
    }
    engine().SetTimeScale(1);
    GameManager::isVideoShown = true;
    // The clock is set from the level's full time, not from what was left: a 120 s level continues
    // with 150 s.
    timer->SetRemainingTime(level->LevelTime + kContinueBonusSeconds);
    timer->SetIsPause(false);
    // A mission lost with time left (the player killed) still has its countdown running: one
    // countdown at a time, or the clock would run twice as fast.
    controller->StopAllCoroutines();
    // The controller runs the countdown although the timer supplies it. Starting it before the
    // stop above would end the new countdown together with the old routines.
    controller->StartCoroutine(timer->StartTime());
    game->gameStatus = GAME_STATUS::GAME_PLAY;
    // A player killed comes back at full health, before the in-mission screen hands them the
    // controls (a dead player's stay locked).
    if (GameManager::player) {
        auto* health = GameManager::player->GetComponent<Kestrune::PlayerHealth>();
        // A player who lost on time or points is still alive and skips this, keeping the health
        // they had.
        if (health != nullptr && !health->IsAlive())
            health->Revive();
    }
    engine().events().Emit({{"ev", "continue"}, {"remaining", timer->RemainingTime()}});
    if (GameManager::UI)
        GameManager::UI->Show(SCREEN_NAME::GAME_PLAY);
    gameObject().SetActive(false);
}

void GameOver::Reflect(platform::TypeBuilder<GameOver>& t) {
    t.Base<UIScreen>()
        .Field("dialogueText", &GameOver::dialogueText)
        .Field("dialogueTextHealth", &GameOver::dialogueTextHealth)
        .Field("reasonText", &GameOver::reasonText)
        .Method("OnRewardedVideoButton", &GameOver::OnRewardedVideoButton)
        .Method("OnRewardedVideoButtonHealth", &GameOver::OnRewardedVideoButtonHealth)
        .Method("OnRewardedVideoAdCompletedGameOverStop",
                &GameOver::OnRewardedVideoAdCompletedGameOverStop);
}
