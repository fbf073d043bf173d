#pragma once

#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/UIScreen.h"

class GameManager;

// The armory, between level selection and the mission: shows the cash, the play tokens, the
// gun's power against the level's, and starts the mission (one play token a start; a Sniper
// mission opens its briefing first). Cost: each showing and each button reads a few stored
// values; nothing per frame.
class SelectionMenu : public UIScreen {
public:
    platform::Ref<platform::Text> coinsText;
    platform::Ref<platform::Text> GunPowerText;
    platform::Ref<platform::Text> LevelPowerText;
    platform::Ref<platform::GameObject> dialogue;  // child 1: the "watch video" button
    platform::Ref<platform::Text> dialogueText;
    platform::Ref<platform::Text> PlayerGamePlayHealth;
    platform::Ref<platform::GameObject> LevelDesScreen;
    int32_t currentGun = 1;
    int32_t previousGun = 1;

    void OnEnable() override;
    void OnDisable() override;

    void OnStartMissionButton();
    void OnBackButton();
    void OnCloseDialogueButton();
    void OnRewardedVideoButton();
    void OnRewardedVideoCompletedShop();

    // The sniper rifle owned, from the five ownership flags (1 = owned): the highest of an
    // unbroken run from rifle 1, and 5 for any other combination.
    static int32_t SniperRifleOwned(const bool owned[5]);
    // "Power Required : 20%" ... for levels 1..36; empty for any other level.
    static const char* LevelPowerFor(int32_t level);

    static void Reflect(platform::TypeBuilder<SelectionMenu>& t);

private:
    GameManager* Click();
    void ShowTokens(int32_t tokens);
    void ShowDialogue(const char* text, bool offerVideo);
    void ShowSniperRifle(GameManager& game);
};
