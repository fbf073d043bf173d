#include "ui/MainMenu.h"

#include "game/GameManager.h"
#include "platform/ads/AdServices.h"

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
    OpenStorePage(moreGamesPage);
}

void MainMenu::OnRateUsButton() {
    Click();
    OpenStorePage(rateUsPage);
}

void MainMenu::OnSettingsButton() {
    Click();
    if (settingsObject)
        settingsObject->SetActive(!settingsObject->activeInHierarchy());
}

void MainMenu::OpenStorePage(const std::string& page) {
    // The ad services check the address (https only) and open it with the desktop's opener, or
    // log it when there is no desktop; a missing page or a refused address is an error there.
    if (!page.empty())
        platform::AdServices::Of(engine()).OpenStorePageOf(page);
}
