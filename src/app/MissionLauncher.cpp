#include "app/MissionLauncher.h"

#include "game/GameManager.h"
#include "platform/core/EnumTable.h"
#include "ui/LoadingScreen.h"
#include "ui/UIManager.h"

namespace app {

void MissionLauncher::AfterFrame(platform::Engine& engine) {
    platform::Scene* scene = engine.activeScene();
    if (scene == nullptr || scene->name() != "Menu")
        return;
    if (m_done) {
        // The reason is in the log already (the game wrote it when it gave up).
        const GameManager* game = GameManager::Instance(engine);
        if (m_endRunIfGivenUp && game != nullptr && !game->menuNotice.empty())
            engine.Quit(1);
        return;
    }
    // The frame after the menu scene woke has run every Start (the screen manager's included).
    if (++m_framesInMenu < 2)
        return;
    GameManager* game = GameManager::Instance(engine);
    if (game == nullptr || !GameManager::UI) {
        engine.log().Error(
            "the menu scene has no game state or screen manager; cannot start a mission");
        engine.Quit(1);
        m_done = true;
        return;
    }
    game->GameMode = *platform::EnumTable<GAME_MODE>::Parse(m_mode);
    game->currentLevel = game->GameMode == GAME_MODE::TDM ? 1 : m_level;
    game->gameStatus = GAME_STATUS::GAME_PLAY;
    // Nobody reads the loading screen of a direct start: the mission loads as fast as it can.
    if (auto* loading = GameManager::UI->GetUI<LoadingScreen>(SCREEN_NAME::LOADING))
        loading->minimumShowTime = 0;
    GameManager::UI->Show(SCREEN_NAME::LOADING);
    m_done = true;
}

}  // namespace app
