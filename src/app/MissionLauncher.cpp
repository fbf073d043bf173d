#include "app/MissionLauncher.h"

#include "game/GameManager.h"
#include "platform/core/EnumTable.h"
#include "store/SelectionMenu.h"
#include "ui/LevelDescriptionScreen.h"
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
    // Nobody reads the loading screen of a direct start: the mission loads as fast as it can.
    if (auto* loading = GameManager::UI->GetUI<LoadingScreen>(SCREEN_NAME::LOADING))
        loading->minimumShowTime = 0;
    m_done = true;
    auto* armory = GameManager::UI->GetUI<SelectionMenu>(SCREEN_NAME::SELECTION_MENU);
    if (armory == nullptr) {
        // A menu without an armory: straight to the loading screen.
        game->gameStatus = GAME_STATUS::GAME_PLAY;
        GameManager::UI->Show(SCREEN_NAME::LOADING);
        return;
    }
    // The armory's start, as a player presses it: it spends the play token, and a Sniper
    // mission goes on from its briefing's start.
    GameManager::UI->Show(SCREEN_NAME::SELECTION_MENU);
    armory->OnStartMissionButton();
    if (armory->LevelDesScreen && armory->LevelDesScreen->activeSelf()) {
        if (auto* briefing = armory->LevelDesScreen->GetComponent<LevelDescriptionScreen>())
            briefing->OnStartButton();
    }
    if (GameManager::UI->CurrentScreen() != SCREEN_NAME::LOADING) {
        engine.log().Error("the armory refused to start the " + m_mode + " mission");
        engine.Quit(1);
    }
}

}  // namespace app
