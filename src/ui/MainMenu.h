#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "ui/UIScreen.h"

// The menu scene's first screen: play opens the mode-selection panel over it; settings toggles
// the settings panel; two buttons ask for the store pages of the maker's games and of this one.
class MainMenu : public UIScreen {
public:
    platform::Ref<platform::GameObject> settingsObject;
    platform::Ref<platform::GameObject> ModeSelectionScreen;
    // Names of the store pages in the ads configuration's storePages (config/ads.json), whose
    // addresses the buttons open; empty = the button only clicks.
    std::string moreGamesPage = "MoreGames";
    std::string rateUsPage = "RateUs";

    void OnPlayButton();
    void OnMoreGamesbutton();
    void OnRateUsButton();
    void OnSettingsButton();

    static void Reflect(platform::TypeBuilder<MainMenu>& t) {
        t.Base<UIScreen>()
            .Field("settingsObject", &MainMenu::settingsObject)
            .Field("ModeSelectionScreen", &MainMenu::ModeSelectionScreen)
            .Field("moreGamesPage", &MainMenu::moreGamesPage)
            .Field("rateUsPage", &MainMenu::rateUsPage)
            .Method("OnPlayButton", &MainMenu::OnPlayButton)
            .Method("OnMoreGamesbutton", &MainMenu::OnMoreGamesbutton)
            .Method("OnRateUsButton", &MainMenu::OnRateUsButton)
            .Method("OnSettingsButton", &MainMenu::OnSettingsButton);
    }

private:
    void Click();
    void OpenStorePage(const std::string& page);
};
