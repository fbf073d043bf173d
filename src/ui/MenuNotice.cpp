/*
 * Copies the game state's notice into its text on each enable, and leaves the text alone when
 * either is missing.
 */
#include "ui/MenuNotice.h"

#include "game/GameManager.h"

void MenuNotice::OnEnable() {
    platform::Text* text = GetComponent<platform::Text>();
    GameManager* game = GameManager::Instance(engine());
    if (text == nullptr || game == nullptr)
        return;
    text->text = game->menuNotice;
}
