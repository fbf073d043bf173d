/*
 * Plays the click sound if there is a game manager, and asks for the loading screen either way.
 */
#include "ui/LevelDescriptionScreen.h"

#include "game/GameManager.h"
#include "ui/UIManager.h"

void LevelDescriptionScreen::OnStartButton() {
    if (GameManager* game = GameManager::Require(*this))
        game->PlayButtonSound();
    if (GameManager::UI)
        GameManager::UI->Show(SCREEN_NAME::LOADING);
}
