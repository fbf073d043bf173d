/*
 * Sets up the chosen level of a gameplay scene, starts its countdown and settles the outcome.
 * Start gives the mission up through GameManager when the scene lacks what it needs. CompleteLevel
 * and GameOver meet in gameStatus: each acts only while it is still GAME_PLAY and then changes it,
 * so the first to finish its wait decides and the other ends without effect.
 */
#include "game/GameController.h"

#include <string>

#include "game/GameManager.h"
#include "game/Player.h"
#include "game/Timer.h"
#include "platform/core/EnumTable.h"
#include "ui/UIManager.h"

namespace {
constexpr float kGraceSeconds = 2;
}

void GameController::Awake() {
    // Set in Awake because GameManager's LateUpdate abandons a mission scene that has no
    // controller by then.
    GameManager::CONTROLLER = this;
}

Level* GameController::CurrentLevel() const {
    GameManager* game = GameManager::Instance(engine());
    if (game == nullptr)
        return nullptr;
    // Levels count from 1: with 5 levels, currentLevel 5 gives index 4, while 0 and 6 give
    // nullptr.
    const int32_t index = game->currentLevel - 1;
    if (index < 0 || static_cast<size_t>(index) >= levels.size())
        return nullptr;
    return levels[static_cast<size_t>(index)].get();
}

void GameController::Start() {
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    if (!GameManager::UI || !GameManager::TIMER) {
        game->AbandonMission("scenes/" + gameObject().scene()->name() + ".json: \"" +
                             gameObject().path() + "\" needs a UIManager and a Timer in its scene");
        return;
    }
    game->isReadyToFinish = false;
    game->levelStars = 0;
    game->levelRemainingTime = 0;
    GameManager::UI->Show(SCREEN_NAME::GAME_PLAY);
    // In any other status the scene shows its play screen but starts no level and no countdown.
    if (game->gameStatus != GAME_STATUS::GAME_PLAY)
        return;

    Level* level = CurrentLevel();
    if (level == nullptr) {
        game->AbandonMission("level " + std::to_string(game->currentLevel) +
                             " does not exist in this scene (it has " +
                             std::to_string(levels.size()) + ")");
        return;
    }
    level->gameObject().SetActive(true);
    if (GameManager::player && level->playerSpawningPoint()) {
        platform::Transform& player = GameManager::player->transform();
        player.SetPosition(level->playerSpawningPoint()->position());
        player.SetRotation(level->playerSpawningPoint()->rotation());
    }
    // The difficulty leaves the time limit as it is.
    GameManager::TIMER->SetRemainingTime(level->LevelTime);
    // Outside TDM, BlueTeamScore counts down to the win at 0, so it serves as the enemy count; in
    // TDM it counts points up.
    engine().events().Emit({{"ev", "mission"},
                            {"mode", platform::EnumTable<GAME_MODE>::NameOf(game->GameMode)},
                            {"level", game->currentLevel},
                            {"time", level->LevelTime},
                            {"enemies", game->BlueTeamScore}});
    StartCoroutine(GameManager::TIMER->StartTime());
}

int GameController::StarsFor(float p) {
    if (p > 70)
        return 8;
    if (p > 60)
        return 7;
    if (p > 50)
        return 6;
    if (p > 40)
        return 5;
    if (p > 30)
        return 4;
    if (p > 20)
        return 3;
    if (p > 10)
        return 2;
    return 1;
}

platform::Routine GameController::CompleteLevel() {
    co_await platform::WaitForSeconds{kGraceSeconds};
    GameManager* game = GameManager::Require(*this);
    // Checked after the wait, since the mission may have been lost or left during the grace
    // period.
    if (game == nullptr || game->gameStatus != GAME_STATUS::GAME_PLAY || !GameManager::TIMER ||
        !GameManager::UI) {
        co_return;
    }
    Level* level = CurrentLevel();
    const float remaining = GameManager::TIMER->RemainingTime();
    // With 60 s left of 120, p is exactly 50, which is not above 50 and so earns 5 stars. Without
    // a level p is 0, for 1 star.
    const float p = level ? remaining / level->LevelTime * 100.0f : 0.0f;
    game->levelStars = StarsFor(p);
    game->levelRemainingTime = static_cast<int32_t>(remaining);
    // From here GameManager counts no more points for either team.
    game->gameStatus = GAME_STATUS::SUCCESS;
    engine().events().Emit({{"ev", "result"},
                            {"outcome", "won"},
                            {"stars", game->levelStars},
                            {"remaining", game->levelRemainingTime}});
    GameManager::UI->Show(SCREEN_NAME::LEVEL_COMPLETE);
}

platform::Routine GameController::GameOver() {
    co_await platform::WaitForSeconds{kGraceSeconds};
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr || game->gameStatus != GAME_STATUS::GAME_PLAY || !GameManager::UI)
        co_return;
    game->gameStatus = GAME_STATUS::GAME_OVER;
    engine().events().Emit({{"ev", "result"}, {"outcome", "timeout"}});
    GameManager::UI->Show(SCREEN_NAME::GAME_OVER);
}
