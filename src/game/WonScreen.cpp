/*
 * Turns a won mission into saved records and on-screen results, then leads on to the next level or
 * the menu. SaveAndPay gathers the result from the game state, the level and the timer, has
 * WonMission write it, and fills the texts from what came back. It also keeps the counter key,
 * which OnNextButton needs to look up whether the next level is unlocked, so that button starts a
 * level only after a save.
 */
#include "game/WonScreen.h"

#include <string>

#include "game/AppConstants.h"
#include "game/GameController.h"
#include "game/GameManager.h"
#include "game/TimeFormat.h"
#include "game/Timer.h"
#include "game/WonMission.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
constexpr int32_t kMaxStars = 8;
const platform::Color kStarLit{1.0f, 0.78f, 0.2f, 1};
const platform::Color kStarDark{0.3f, 0.32f, 0.36f, 0.8f};
}  // namespace

void WonScreen::SaveAndPay(const std::string& counterKey, int32_t payment) {
    UIScreen::OnEnable();
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    const Level* level =
        GameManager::CONTROLLER ? GameManager::CONTROLLER->CurrentLevel() : nullptr;
    const float levelTime = level ? level->LevelTime : 0;
    const float remaining = GameManager::TIMER ? GameManager::TIMER->RemainingTime() : 0;

    m_counterKey = counterKey;
    WonMission win;
    win.counterKey = counterKey;
    win.level = game->currentLevel;
    win.stars = game->levelStars;
    win.secondsLeft = game->levelRemainingTime;
    win.payment = payment;
    // The running sum goes in and comes back with this win's score added, so it has to be stored
    // again on the next line.
    const WonMission::Saved saved = win.Save(platform::PlayerPrefs::Of(engine()), totalScore);
    totalScore = saved.totalScore;

    // A level of 180 s won with 135 s left shows "00:45".
    if (completionTime)
        completionTime->text = FormatMinutesSeconds(levelTime - remaining);
    if (scoreUI)
        scoreUI->text = std::to_string(totalScore);
    if (coinsUI)
        coinsUI->text = std::to_string(payment);
    ShowStars(game->levelStars);
    engine().events().Emit({{"ev", "won"},
                            {"level", win.level},
                            {"stars", win.stars},
                            {"remaining", win.secondsLeft},
                            {"unlocked", saved.unlocked},
                            {"score", totalScore},
                            {"cash", payment}});
}

void WonScreen::ShowStars(int32_t stars) {
    for (size_t i = 0; i < starImages.size(); ++i) {
        // With 5 stars, indices 0 to 4 are lit. The cast keeps the comparison signed; unsigned, a
        // negative count would turn into a huge one and light every image.
        if (starImages[i])
            starImages[i]->color = static_cast<int32_t>(i) < stars ? kStarLit : kStarDark;
    }
    if (starsText)
        starsText->text = std::to_string(stars) + " / " + std::to_string(kMaxStars) + " STARS";
}

void WonScreen::OnContinueButton() {
    // The won screen's continue leads to the menu, as every screen's menu button does.
    UIScreen::OnMenuButton();
}

void WonScreen::OnNextButton() {
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    platform::PlayerPrefs& prefs = platform::PlayerPrefs::Of(engine());
    const int32_t next = game->currentLevel + 1;
    const size_t levels = GameManager::CONTROLLER ? GameManager::CONTROLLER->levels.size() : 0;
    const int32_t tokens = prefs.GetInt(AppConstants::GamePlayHealth);
    // Any one of these sends the player to the menu instead. Levels count from 1, so next may
    // equal the number of levels: of 12 levels, winning the 11th leads to the 12th, and winning
    // the 12th leads to the menu.
    if (game->GameMode == GAME_MODE::TDM || m_counterKey.empty() ||
        static_cast<size_t>(next) > levels || next > prefs.GetInt(m_counterKey) || tokens <= 0) {
        OnContinueButton();
        return;
    }
    engine().SetTimeScale(1);
    game->PlayButtonSound();
    // Starting a level costs one token. The test above left at least 1, so the stored count cannot
    // drop below 0.
    prefs.SetInt(AppConstants::GamePlayHealth, tokens - 1);
    game->currentLevel = next;
    game->gameStatus = GAME_STATUS::GAME_PLAY;
    game->ResetScore();
    game->LeaveMission();
    // The next level is in the same scene, so the active scene is loaded again, after the level
    // number and status have been changed.
    engine().LoadScene(engine().activeScene()->buildIndex());
}

void WonScreen::Reflect(platform::TypeBuilder<WonScreen>& t) {
    t.Base<UIScreen>()
        .Field("completionTime", &WonScreen::completionTime)
        .Field("scoreUI", &WonScreen::scoreUI)
        .Field("coinsUI", &WonScreen::coinsUI)
        .Field("totalCoins", &WonScreen::totalCoins)
        .Field("totalScore", &WonScreen::totalScore)
        .Field("MainScreen", &WonScreen::MainScreen)
        .Field("starImages", &WonScreen::starImages)
        .Field("starsText", &WonScreen::starsText)
        .Method("OnContinueButton", &WonScreen::OnContinueButton)
        .Method("OnNextButton", &WonScreen::OnNextButton);
}
