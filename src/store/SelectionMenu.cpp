#include "store/SelectionMenu.h"

#include <string>

#include "game/AppConstants.h"
#include "game/GameManager.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/AdRequests.h"
#include "ui/UIManager.h"

namespace {

constexpr int32_t kVideoCash = 2000;
const char* const kNoTokens = "Not Enought Health watch video to get one,or come back later";
const char* const kGunPower[5] = {"Gun Power : 20%", "Gun Power : 40%", "Gun Power : 60%",
                                  "Gun Power : 80%", "Gun Power : MAX"};

}  // namespace

void SelectionMenu::Reflect(platform::TypeBuilder<SelectionMenu>& t) {
    t.Base<UIScreen>()
        .Field("coinsText", &SelectionMenu::coinsText)
        .Field("GunPowerText", &SelectionMenu::GunPowerText)
        .Field("LevelPowerText", &SelectionMenu::LevelPowerText)
        .Field("dialogue", &SelectionMenu::dialogue)
        .Field("dialogueText", &SelectionMenu::dialogueText)
        .Field("PlayerGamePlayHealth", &SelectionMenu::PlayerGamePlayHealth)
        .Field("LevelDesScreen", &SelectionMenu::LevelDesScreen)
        .Field("currentGun", &SelectionMenu::currentGun)
        .Field("previousGun", &SelectionMenu::previousGun)
        .Method("OnStartMissionButton", &SelectionMenu::OnStartMissionButton)
        .Method("OnBackButton", &SelectionMenu::OnBackButton)
        .Method("OnCloseDialogueButton", &SelectionMenu::OnCloseDialogueButton)
        .Method("OnRewardedVideoButton", &SelectionMenu::OnRewardedVideoButton)
        .Method("OnRewardedVideoCompletedShop", &SelectionMenu::OnRewardedVideoCompletedShop);
}

int32_t SelectionMenu::SniperRifleOwned(const bool owned[5]) {
    int32_t run = 0;
    while (run < 5 && owned[run])
        ++run;
    for (int32_t i = run; i < 5; ++i) {
        if (owned[i])
            return 5;  // a gap in the chain
    }
    return run == 0 ? 5 : run;
}

const char* SelectionMenu::LevelPowerFor(int32_t level) {
    if (level >= 1 && level <= 7)
        return "Power Required : 20%";
    if (level >= 8 && level <= 14)
        return "Power Required : 40%";
    if (level >= 15 && level <= 21)
        return "Power Required : 60%";
    if (level >= 22 && level <= 29)
        return "Power Required : 80%";
    if (level >= 30 && level <= 36)
        return "Power Required : 100%";
    return "";
}

GameManager* SelectionMenu::Click() {
    GameManager* game = GameManager::Require(*this);
    if (game != nullptr)
        game->PlayButtonSound();
    return game;
}

void SelectionMenu::ShowTokens(int32_t tokens) {
    if (PlayerGamePlayHealth)
        PlayerGamePlayHealth->text = std::to_string(tokens);
}

void SelectionMenu::ShowDialogue(const char* text, bool offerVideo) {
    if (dialogueText)
        dialogueText->text = text;
    if (!dialogue)
        return;
    if (platform::Transform* video = dialogue->transform().GetChild(1))
        video->gameObject().SetActive(offerVideo);
    dialogue->SetActive(true);
}

void SelectionMenu::ShowSniperRifle(GameManager& game) {
    platform::PlayerPrefs& prefs = platform::PlayerPrefs::Of(engine());
    bool owned[5];
    for (int i = 0; i < 5; ++i)
        owned[i] = prefs.GetInt(AppConstants::Key(AppConstants::IS_LOCKED_GUN, i + 1)) == 1;
    const int32_t rifle = SniperRifleOwned(owned);
    currentGun = rifle;
    game.selectedGun = rifle;
    if (GunPowerText)
        GunPowerText->text = kGunPower[rifle - 1];
}

void SelectionMenu::OnEnable() {
    UIScreen::OnEnable();
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    platform::PlayerPrefs& prefs = platform::PlayerPrefs::Of(engine());
    ShowTokens(prefs.GetInt(AppConstants::GamePlayHealth));
    if (coinsText)
        coinsText->text = std::to_string(prefs.GetInt(AppConstants::TOTAL_STARS));
    GameManager::isVideoShown = false;
    game->gameStatus = GAME_STATUS::SELECTION;
    if (game->GameMode == GAME_MODE::Sniper)
        ShowSniperRifle(*game);
    if (LevelPowerText) {
        if (const std::string power = LevelPowerFor(game->currentLevel); !power.empty())
            LevelPowerText->text = power;
    }
}

void SelectionMenu::OnDisable() {
    if (dialogue)
        dialogue->SetActive(false);
}

void SelectionMenu::OnStartMissionButton() {
    GameManager* game = Click();
    if (game == nullptr)
        return;
    platform::PlayerPrefs& prefs = platform::PlayerPrefs::Of(engine());
    const int32_t tokens = prefs.GetInt(AppConstants::GamePlayHealth);
    GAME_MODE mode = GAME_MODE::Assault;
    if (tokens > 0 && game->GameMode == GAME_MODE::TDM) {
        mode = GAME_MODE::TDM;
    } else if (tokens > 0 && game->GameMode == GAME_MODE::Sniper) {
        // The briefing's start button goes on to the loading screen.
        if (game->selectedGun != 0) {
            game->PlayButtonSound();
            if (LevelDesScreen)
                LevelDesScreen->SetActive(true);
        }
        return;
    } else if (tokens <= 0 || game->GameMode != GAME_MODE::Assault) {
        ShowDialogue(kNoTokens, true);
        return;
    }
    if (game->selectedGun == 0)
        return;
    game->PlayButtonSound();
    ShowTokens(tokens - 1);
    prefs.SetInt(AppConstants::GamePlayHealth, tokens - 1);
    game->gameStatus = GAME_STATUS::GAME_PLAY;
    game->GameMode = mode;
    if (GameManager::UI)
        GameManager::UI->Show(SCREEN_NAME::LOADING);
}

void SelectionMenu::OnBackButton() {
    engine().SetTimeScale(1);
    GameManager* game = Click();
    if (game == nullptr || !GameManager::UI)
        return;
    if (game->GameMode == GAME_MODE::TDM) {
        GameManager::UI->Show(SCREEN_NAME::MAIN_MENU);
        gameObject().SetActive(false);
    } else {
        GameManager::UI->Show(SCREEN_NAME::LEVEL_SELECTION);
    }
    RequestInterstitial(*this);
}

void SelectionMenu::OnCloseDialogueButton() {
    Click();
    if (dialogue)
        dialogue->SetActive(false);
}

void SelectionMenu::OnRewardedVideoButton() {
    Click();
    RequestRewardedVideo(*this);
}

void SelectionMenu::OnRewardedVideoCompletedShop() {
    platform::PlayerPrefs& prefs = platform::PlayerPrefs::Of(engine());
    const int32_t cash = prefs.GetInt(AppConstants::TOTAL_STARS) + kVideoCash;
    const int32_t tokens = prefs.GetInt(AppConstants::GamePlayHealth) + 1;
    // One transaction: a kill in between keeps both rewards or neither.
    prefs.Batch([&] {
        prefs.SetInt(AppConstants::TOTAL_STARS, cash);
        prefs.SetInt(AppConstants::GamePlayHealth, tokens);
    });
    if (coinsText)
        coinsText->text = std::to_string(cash);
    ShowTokens(tokens);
    if (dialogue)
        dialogue->SetActive(false);
}
