/*
 * Runs the gun selection screen for both Sniper and the other modes. OnEnable rebuilds the view
 * from the saved preferences and the game state, so each showing starts from the stored cash,
 * tokens and guns. Buying and equipping write the preferences and also set the game's selectedGun,
 * which the mission reads later. Browsing changes `index` and currentGun, while a separate tween
 * slides the strip of panels; isReady is false during that slide and blocks both. Gun numbers run
 * from 1, with 0 meaning none.
 */
#include "store/SelectionMenu.h"

#include <string>

#include "game/AppConstants.h"
#include "game/GameManager.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/TweenSystem.h"
#include "ui/AdRequests.h"
#include "ui/UIManager.h"

namespace {

// Cash added for a completed shop video, on top of one token.
constexpr int32_t kVideoCash = 2000;
const char* const kNoTokens = "Not Enought Health watch video to get one,or come back later";
const char* const kNoCash = "Not enough money. watch video to get some!";
const char* const kBought = "Upgrade Successful";
// Indexed by gun number minus one, so rifle 1 reads 20% and rifle 5 reads MAX.
const char* const kGunPower[5] = {"Gun Power : 20%", "Gun Power : 40%", "Gun Power : 60%",
                                  "Gun Power : 80%", "Gun Power : MAX"};

}  // namespace

// The strings are the names by which these members are reached from outside the code. Renaming one
// breaks such a link although everything still compiles.
void SelectionMenu::Reflect(platform::TypeBuilder<SelectionMenu>& t) {
    t.Base<UIScreen>()
        .Field("GunsSniper", &SelectionMenu::GunsSniper)
        .Field("GunsAssault", &SelectionMenu::GunsAssault)
        .Field("coinsText", &SelectionMenu::coinsText)
        .Field("GunPowerText", &SelectionMenu::GunPowerText)
        .Field("LevelPowerText", &SelectionMenu::LevelPowerText)
        .Field("dialogue", &SelectionMenu::dialogue)
        .Field("dialogueText", &SelectionMenu::dialogueText)
        .Field("PlayerGamePlayHealth", &SelectionMenu::PlayerGamePlayHealth)
        .Field("LevelDesScreen", &SelectionMenu::LevelDesScreen)
        .Field("currentGun", &SelectionMenu::currentGun)
        .Field("previousGun", &SelectionMenu::previousGun)
        .Field("index", &SelectionMenu::index)
        .Field("tweenType", &SelectionMenu::tweenType)
        .Field("toValue", &SelectionMenu::toValue)
        .Field("fromValue", &SelectionMenu::fromValue)
        .Field("easeType", &SelectionMenu::easeType)
        .Field("loopType", &SelectionMenu::loopType)
        .Field("isLocal", &SelectionMenu::isLocal)
        .Field("tweeningTime", &SelectionMenu::tweeningTime)
        .Field("callBackMessageName", &SelectionMenu::callBackMessageName)
        .Field("callBackTargetObject", &SelectionMenu::callBackTargetObject)
        .Field("swipeNumber", &SelectionMenu::swipeNumber)
        .Field("mainObject", &SelectionMenu::mainObject)
        .Method("OnStartMissionButton", &SelectionMenu::OnStartMissionButton)
        .Method("OnBuyButton", &SelectionMenu::OnBuyButton)
        .Method("OnEquipButton", &SelectionMenu::OnEquipButton)
        .Method("OnGunButton", &SelectionMenu::OnGunButton)
        .Method("OnGunNextButton", &SelectionMenu::OnGunNextButton)
        .Method("OnGunPrevButton", &SelectionMenu::OnGunPrevButton)
        .Method("SwipeLeft", &SelectionMenu::SwipeLeft)
        .Method("SwipeRight", &SelectionMenu::SwipeRight)
        .Method("OnBackButton", &SelectionMenu::OnBackButton)
        .Method("OnCloseDialogueButton", &SelectionMenu::OnCloseDialogueButton)
        .Method("OnRewardedVideoButton", &SelectionMenu::OnRewardedVideoButton)
        .Method("OnRewardedVideoCompletedShop", &SelectionMenu::OnRewardedVideoCompletedShop);
}

// Rifles are bought in a chain, so the one to use is the last of the unbroken run from rifle 1.
// Owning 1 and 2 gives 2. Owning 1 and 3 leaves a gap and gives 5, and so does owning none.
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

// Both ends of a band belong to it: level 14 gives 40% and level 15 gives 60%. A level outside 1
// to 36 gives an empty string, which OnEnable takes as a sign to leave the label as it is.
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

// `n` is the gun on show when the purchase was made, at least 1. For Sniper that is the rifle
// before the upgrade: n = 2 buys rifle 3, and index 2 reads 60%.
const char* SelectionMenu::GunPowerAfterPurchase(bool sniper, int32_t n) {
    if (sniper)
        return kGunPower[std::min(n, kGuns - 1)];  // rifle n + 1; rifle 5 stays MAX
    return kGunPower[std::min(n, 3)];              // guns 1, 2, 3..5: 40, 60, 80 %
}

// Numbers outside the list and empty entries are ignored, so callers can pass 0 for no gun without
// a test of their own.
void SelectionMenu::SetActive(const std::vector<platform::Ref<platform::GameObject>>& list,
                              int32_t n, bool value) {
    if (n >= 1 && n <= static_cast<int32_t>(list.size()) && list[n - 1])
        list[n - 1]->SetActive(value);
}

// Finds a part of a gun's panel by its position among the children: 2 is the buy button and 3 the
// equip button. Reordering the children in the scene would make the callers switch the wrong
// objects. The result is null when the gun or the child is missing.
platform::GameObject* SelectionMenu::AssaultButton(int32_t n, int child) const {
    if (n < 1 || n > static_cast<int32_t>(GunsAssault.size()) || !GunsAssault[n - 1])
        return nullptr;
    platform::Transform* t = GunsAssault[n - 1]->transform().GetChild(child);
    return t != nullptr ? &t->gameObject() : nullptr;
}

// The caption is the first child of the equip button. Each step down may find nothing, in which
// case the label is left alone.
void SelectionMenu::SetEquipLabel(int32_t n, const char* label) {
    platform::GameObject* equip = AssaultButton(n, 3);
    platform::Transform* caption = equip != nullptr ? equip->transform().GetChild(0) : nullptr;
    if (auto* text = caption != nullptr ? caption->GetComponent<platform::Text>() : nullptr)
        text->text = label;
}

void SelectionMenu::ShowCash(int32_t cash) {
    if (coinsText)
        coinsText->text = std::to_string(cash);
}

// Plays the button sound and returns the game state for the handler to go on with. It may be null,
// so callers that use the result test it first.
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

// The text is set even when there is no dialogue object. Child 1 of the dialogue is the offer to
// watch a video, and it is switched before the dialogue appears so that a stale offer does not
// show.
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
    // Despite the word "locked" in the key, a stored 1 means that the gun is owned. The purchase
    // in OnBuyButton sets this same key.
    for (int i = 0; i < 5; ++i)
        owned[i] = prefs.GetInt(AppConstants::Key(AppConstants::IS_LOCKED_GUN, i + 1)) == 1;
    const int32_t rifle = SniperRifleOwned(owned);
    // Leaves just the chosen rifle's panel on, and turns off the Assault panels in case an earlier
    // showing used them.
    for (int32_t n = 1; n <= kGuns; ++n) {
        SetActive(GunsSniper, n, n == rifle);
        SetActive(GunsAssault, n, false);
    }
    currentGun = rifle;
    // The mission uses selectedGun, so in Sniper the rifle on show is also the one taken along,
    // with no separate equip step.
    game.selectedGun = rifle;
    if (GunPowerText)
        GunPowerText->text = kGunPower[rifle - 1];
}

// Rewrites all the labels, so at most one gun reads EQUIPPED whatever they said before.
void SelectionMenu::ShowEquipLabels(int32_t equipped) {
    for (int32_t n = 1; n <= kGuns; ++n)
        SetEquipLabel(n, n == equipped ? "EQUIPPED" : "EQUIP");
}

void SelectionMenu::ShowEquippedGun(GameManager& game) {
    platform::PlayerPrefs& prefs = platform::PlayerPrefs::Of(engine());
    const int32_t saved = prefs.GetInt(AppConstants::ASSAULT_EQUIPPED_GUN);
    // The saved number counts only when it is in range and its gun is owned. A saved 3 without gun
    // 3 bought falls back to gun 1, as does a number never saved.
    const bool owned =
        saved >= 1 && saved <= kGuns &&
        prefs.GetInt(AppConstants::Key(AppConstants::ASSAULT_IS_LOCKED_GUN, saved)) == 1;
    // The number may still be a Sniper rifle's from an earlier showing: never carry that.
    game.selectedGun = owned ? saved : 1;
    ShowEquipLabels(game.selectedGun);
}

void SelectionMenu::Start() {
    RequestInterstitial(*this);
}

// Runs at each showing and not just at the first, because a mission, a purchase or a video may
// have changed the stored values since.
void SelectionMenu::OnEnable() {
    UIScreen::OnEnable();
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    // The containers of the two gun lists: the parents of their first panels.
    const bool sniper = game->GameMode == GAME_MODE::Sniper;
    // Shows one container and hides the other. The comparison is true for the Sniper list in
    // Sniper mode and for the Assault list in the other modes. A list without a first panel is
    // skipped.
    for (const auto* list : {&GunsSniper, &GunsAssault}) {
        if (list->empty() || !(*list)[0])
            continue;
        if (platform::Transform* parent = (*list)[0]->transform().parent())
            parent->gameObject().SetActive((list == &GunsSniper) == sniper);
    }
    platform::PlayerPrefs& prefs = platform::PlayerPrefs::Of(engine());
    ShowTokens(prefs.GetInt(AppConstants::GamePlayHealth));
    ShowCash(prefs.GetInt(AppConstants::TOTAL_STARS));
    GameManager::isVideoShown = false;
    game->gameStatus = GAME_STATUS::SELECTION;
    if (game->GameMode == GAME_MODE::Sniper)
        ShowSniperRifle(*game);
    else
        ShowEquippedGun(*game);
    if (LevelPowerText) {
        if (const std::string power = LevelPowerFor(game->currentLevel); !power.empty())
            LevelPowerText->text = power;
    }
}

// Closes the dialogue with the screen, so that the next showing does not open with an old message.
void SelectionMenu::OnDisable() {
    if (dialogue)
        dialogue->SetActive(false);
}

// Starts the mission when the player has a token. Assault and TDM go on to pay one token and open
// the loading screen. Sniper opens the briefing and returns with no token taken here. Without
// tokens the dialogue offers a video instead.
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
        // Reached with no tokens in any mode, or with a game mode that is none of the three
        // handled here.
        ShowDialogue(kNoTokens, true);
        return;
    }
    if (game->selectedGun == 0)
        return;
    game->PlayButtonSound();
    // The label and the stored value are set from the same number. With one token left both become
    // 0, and the next start leads to the dialogue.
    ShowTokens(tokens - 1);
    prefs.SetInt(AppConstants::GamePlayHealth, tokens - 1);
    game->gameStatus = GAME_STATUS::GAME_PLAY;
    game->GameMode = mode;
    if (GameManager::UI)
        GameManager::UI->Show(SCREEN_NAME::LOADING);
}

// The time scale is put back to normal first, so this happens even when the game state is missing
// and the rest is skipped.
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

// Both new totals are worked out before the transaction and reused for the labels: 500 cash and 0
// tokens become 2500 and 1. Closing the dialogue also removes the offer that led to the video.
void SelectionMenu::OnRewardedVideoCompletedShop() {
    platform::PlayerPrefs& prefs = platform::PlayerPrefs::Of(engine());
    const int32_t cash = prefs.GetInt(AppConstants::TOTAL_STARS) + kVideoCash;
    const int32_t tokens = prefs.GetInt(AppConstants::GamePlayHealth) + 1;
    // One transaction: a kill in between keeps both rewards or neither.
    prefs.Batch([&] {
        prefs.SetInt(AppConstants::TOTAL_STARS, cash);
        prefs.SetInt(AppConstants::GamePlayHealth, tokens);
    });
    ShowCash(cash);
    ShowTokens(tokens);
    if (dialogue)
        dialogue->SetActive(false);
}

// Buys for the gun on show. Cash, ownership and, outside Sniper, the equipped gun are saved first,
// and the panels, labels and game state follow, so the screen shows what has already been stored.
void SelectionMenu::OnBuyButton() {
    const int32_t n = currentGun;
    GameManager* game = GameManager::Require(*this);
    // The range test also protects the price lookup below, which uses n - 1 as its index.
    if (game == nullptr || n < 1 || n > kGuns)
        return;
    platform::PlayerPrefs& prefs = platform::PlayerPrefs::Of(engine());
    const int32_t price = kPrices[static_cast<size_t>(n - 1)];
    const int32_t cash = prefs.GetInt(AppConstants::TOTAL_STARS);
    // Cash equal to the price is enough and leaves 0. Too little changes nothing but the dialogue,
    // which then offers a video.
    if (cash < price) {
        ShowDialogue(kNoCash, true);
        return;
    }
    const bool sniper = game->GameMode == GAME_MODE::Sniper;
    // Sniper: the upgrade to the next rifle (rifle 5 buys itself again); otherwise gun n.
    const int32_t bought = sniper ? std::min(n + 1, kGuns) : n;
    // Sniper rifles and Assault guns keep their ownership under separate keys, so rifle 2 and gun
    // 2 are bought independently.
    const std::string& prefix =
        sniper ? AppConstants::IS_LOCKED_GUN : AppConstants::ASSAULT_IS_LOCKED_GUN;
    // One transaction: a kill in between loses neither the cash nor the gun, or both. An
    // Assault gun bought is also the gun equipped.
    prefs.Batch([&] {
        prefs.SetInt(AppConstants::TOTAL_STARS, cash - price);
        prefs.SetFlag(AppConstants::Key(prefix, bought), true);
        if (!sniper)
            prefs.SetInt(AppConstants::ASSAULT_EQUIPPED_GUN, bought);
    });
    ShowCash(cash - price);
    if (sniper) {
        // For n = 2 panel 2 goes off and panel 3 comes on. For n = 5 it is panel 4 that is
        // switched off, so the panel of rifle 5 is not turned off and on again.
        SetActive(GunsSniper, std::min(n, kGuns - 1), false);
        SetActive(GunsSniper, bought, true);
        currentGun = bought;
        previousGun = n;
    } else {
        // The gun is owned now, so its buy button gives way to the equip button.
        if (platform::GameObject* buy = AssaultButton(n, 2))
            buy->SetActive(false);
        if (platform::GameObject* equip = AssaultButton(n, 3))
            equip->SetActive(true);
    }
    // The message needs no video offer, so that part of the dialogue is hidden.
    ShowDialogue(kBought, false);
    game->selectedGun = bought;
    if (!sniper)
        ShowEquipLabels(bought);
    if (GunPowerText)
        GunPowerText->text = GunPowerAfterPurchase(sniper, n);
    // Reads ownership again for the gun at `index` and sets its two buttons to match. It has to
    // come after the transaction, or the buy button would return.
    if (!sniper)
        OnGunButton();
}

// Makes the gun on show the equipped one, both for the coming mission and in the saved
// preferences, where ShowEquippedGun finds it at the next showing.
void SelectionMenu::OnEquipButton() {
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    // The old gun's label is reset before the new one is set. When both are the same gun, the
    // second write wins and it still reads EQUIPPED.
    if (game->selectedGun != 0)
        SetEquipLabel(game->selectedGun, "EQUIP");
    SetEquipLabel(currentGun, "EQUIPPED");
    game->selectedGun = currentGun;
    platform::PlayerPrefs::Of(engine()).SetInt(AppConstants::ASSAULT_EQUIPPED_GUN, currentGun);
}

// Takes `index` as the current gun and shows one of its two buttons: equip when it is owned, buy
// when it is not.
void SelectionMenu::OnGunButton() {
    if (currentGun != 0)
        previousGun = currentGun;
    currentGun = index;
    const bool owned = platform::PlayerPrefs::Of(engine()).GetInt(
                           AppConstants::Key(AppConstants::ASSAULT_IS_LOCKED_GUN, index)) == 1;
    if (platform::GameObject* buy = AssaultButton(index, 2))
        buy->SetActive(!owned);
    if (platform::GameObject* equip = AssaultButton(index, 3))
        equip->SetActive(owned);
}

// Moves one gun forward or back. While the strip is sliding, the press is dropped without a sound.
// A caller that also swipes, as CarouselSwipe does, must step first: the swipe clears isReady, and
// the step after it would be refused.
void SelectionMenu::StepGun(int32_t step) {
    if (!isReady)
        return;
    Click();
    const int32_t old = currentGun;
    // Held at both ends: a step of +1 from gun 5 stays at 5.
    index = std::clamp(index + step, 1, kGuns);
    previousGun = old;
    currentGun = index;
    // Off before on matters at the ends, where both numbers are the same; the other order would
    // leave the gun hidden.
    SetActive(GunsAssault, old, false);
    SetActive(GunsAssault, index, true);
    OnGunButton();
}

void SelectionMenu::OnGunNextButton() {
    StepGun(+1);
}

void SelectionMenu::OnGunPrevButton() {
    StepGun(-1);
}

// Slides the strip one page from where it stands now. The page number changes as soon as the slide
// starts, not when it ends, and stays as it was when the swipe is refused.
void SelectionMenu::Swipe(float dx, int32_t step) {
    if (!isReady || !mainObject)
        return;
    fromValue = mainObject->transform().localPosition();
    toValue = fromValue + platform::Vector3{dx, 0, 0};
    StartTween();
    swipeNumber += step;
}

// swipeNumber is the page on show, counted from 1. Page 4 may still move to 5, but page 5 has no
// next one. The strip moves by a negative x to bring in the page on the right.
void SelectionMenu::SwipeLeft() {
    if (swipeNumber > kGuns - 1)
        return;
    Swipe(-kPageWidth, +1);
}

// The mirror of SwipeLeft: page 2 may go back to 1, and page 1 stays.
void SelectionMenu::SwipeRight() {
    if (swipeNumber <= 1)
        return;
    Swipe(kPageWidth, -1);
}

// Closes the menu to further steps and swipes until the tween completes. Without this, a second
// swipe would start from a position halfway between two pages, and the strip would stop out of
// line.
void SelectionMenu::StartTween() {
    isReady = false;
    isReadyToInput = false;
    platform::TweenSystem::Of(engine())
        .Value(gameObject(), fromValue, toValue, tweeningTime)
        .SetEase(easeType)
        .SetLoop(loopType)
        .OnUpdate([this](platform::Vector3 v) { UpdateToValue(v); })
        .OnComplete([this] { StartTween_CallBack(); });
}

// Called with each value of the tween; tweenType chooses whether it is used as a position, Euler
// angles or a scale. The strip is tested again here because it may disappear while the tween is
// running.
void SelectionMenu::UpdateToValue(platform::Vector3 newValue) {
    if (!mainObject)
        return;
    platform::Transform& strip = mainObject->transform();
    switch (tweenType) {
        case TWEEN_TYPE::TRANSLATE:
            if (isLocal)
                strip.SetLocalPosition(newValue);
            else
                strip.SetPosition(newValue);
            break;
        case TWEEN_TYPE::ROTATE:
            if (isLocal)
                strip.SetLocalRotation(platform::Quaternion::Euler(newValue));
            else
                strip.SetRotation(platform::Quaternion::Euler(newValue));
            break;
        case TWEEN_TYPE::SCALE:
            // Scale is set locally whatever isLocal says.
            strip.SetLocalScale(newValue);
            break;
    }
}

// The menu is opened again before the message goes out, so its receiver can start another step or
// swipe at once. With no target or no message name, nothing is sent.
void SelectionMenu::StartTween_CallBack() {
    isReady = true;
    if (callBackTargetObject && !callBackMessageName.empty())
        callBackTargetObject->SendMessage(callBackMessageName);
}
