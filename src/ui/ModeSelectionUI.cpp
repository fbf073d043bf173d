/*
 * Turns a mode button into game state plus a screen change. Each handler clicks first and stops if
 * there is no GameManager or UIManager, so the panel stays open rather than vanishing with nothing
 * behind it.
 */
#include "ui/ModeSelectionUI.h"

#include "game/GameManager.h"
#include "ui/AdRequests.h"
#include "ui/UIManager.h"

GameManager* ModeSelectionUI::Click() {
    GameManager* game = GameManager::Require(*this);
    if (game != nullptr)
        game->PlayButtonSound();
    return game;
}

void ModeSelectionUI::ToLevelSelection(GAME_MODE mode) {
    GameManager* game = Click();
    if (game == nullptr || !GameManager::UI)
        return;
    // Must precede Show: enabling the level-selection screen reads GameMode to set its chapter
    // locks.
    game->GameMode = mode;
    GameManager::UI->Show(SCREEN_NAME::LEVEL_SELECTION);
    if (LevelsSniper)
        LevelsSniper->SetActive(mode == GAME_MODE::Sniper);
    if (LevelsAssault)
        LevelsAssault->SetActive(mode == GAME_MODE::Assault);
    // The panel is opened by direct activation, not by UIManager::Show, so the manager does not
    // hide it and it has to close itself.
    gameObject().SetActive(false);
}

void ModeSelectionUI::OnSniperMissionsButtons() {
    ToLevelSelection(GAME_MODE::Sniper);
}

void ModeSelectionUI::OnAssaultMissionsButtons() {
    ToLevelSelection(GAME_MODE::Assault);
}

void ModeSelectionUI::OnTDMButtons() {
    GameManager* game = Click();
    if (game == nullptr || !GameManager::UI)
        return;
    // Overwrites any level left from an earlier Sniper or Assault choice.
    game->currentLevel = 1;  // the team match has no level choice
    game->GameMode = GAME_MODE::TDM;
    GameManager::UI->Show(SCREEN_NAME::SELECTION_MENU);
    gameObject().SetActive(false);
}

void ModeSelectionUI::OnBackButton() {
    if (Click() == nullptr || !GameManager::UI)
        return;
    GameManager::UI->Show(SCREEN_NAME::MAIN_MENU);
    gameObject().SetActive(false);
    RequestInterstitial(*this);
}
