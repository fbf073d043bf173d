#pragma once

#include "platform/core/GameObject.h"
#include "ui/UIScreen.h"

class GameManager;

// The mode-selection panel, opened over the main menu: Sniper or Assault missions lead to
// level selection with that mode's level set, the team match straight to the armory.
class ModeSelectionUI : public UIScreen {
public:
    platform::Ref<platform::GameObject> LevelsSniper;
    platform::Ref<platform::GameObject> LevelsAssault;
    bool async = false;  // declared; not used

    void OnSniperMissionsButtons();
    void OnAssaultMissionsButtons();
    void OnTDMButtons();
    void OnBackButton();

    static void Reflect(platform::TypeBuilder<ModeSelectionUI>& t) {
        t.Base<UIScreen>()
            .Field("LevelsSniper", &ModeSelectionUI::LevelsSniper)
            .Field("LevelsAssault", &ModeSelectionUI::LevelsAssault)
            .Method("OnSniperMissionsButtons", &ModeSelectionUI::OnSniperMissionsButtons)
            .Method("OnAssaultMissionsButtons", &ModeSelectionUI::OnAssaultMissionsButtons)
            .Method("OnTDMButtons", &ModeSelectionUI::OnTDMButtons)
            .Method("OnBackButton", &ModeSelectionUI::OnBackButton);
    }

private:
    // Plays the click sound; nullptr when the scene has no game state.
    GameManager* Click();
    void ToLevelSelection(GAME_MODE mode);
};
