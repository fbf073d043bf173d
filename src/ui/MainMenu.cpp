#include "ui/MainMenu.h"

#include "game/GameManager.h"

void MainMenu::Click() {
    if (GameManager* game = GameManager::Require(*this))
        game->PlayButtonSound();
}

void MainMenu::OnPlayButton() {
    Click();
    if (ModeSelectionScreen)
        ModeSelectionScreen->SetActive(true);
}

void MainMenu::OnMoreGamesbutton() {
    Click();
    OpenStorePage(moreGamesAddress);
}

void MainMenu::OnRateUsButton() {
    Click();
    OpenStorePage(rateUsAddress);
}

void MainMenu::OnSettingsButton() {
    Click();
    if (settingsObject)
        settingsObject->SetActive(!settingsObject->activeInHierarchy());
}

void MainMenu::OpenStorePage(const std::string& address) {
    // The desktop build has no store to open; the request is kept in the log.
    if (!address.empty())
        engine().log().Info("store page requested: " + address);
}
