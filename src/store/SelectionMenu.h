#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/ui/Text.h"
#include "ui/UIScreen.h"

class GameManager;

// The armory, between level selection and the mission. Sniper mode: one chain of five rifles,
// each upgrade replacing the last. Assault mode and the team match: five guns on a carousel,
// each bought once and then equipped. Cash is the stored "TOTAL_STARS"; a start costs one play
// token (a Sniper mission opens its briefing first). Every purchase writes its cash and its
// gun in one transaction. The Assault gun equipped is saved ("Assault_EQUIPPED_GUN"), so the
// mission, a later launch and a direct start carry it. Cost: each showing and each button reads a
// few stored values; nothing per frame.
class SelectionMenu : public UIScreen {
public:
    enum class TWEEN_TYPE { TRANSLATE = 0, ROTATE = 1, SCALE = 2 };
    static constexpr int32_t kGuns = 5;
    static constexpr std::array<int32_t, kGuns> kPrices{20000, 30000, 40000, 60000, 70000};
    static constexpr float kPageWidth = 1655;  // the carousel strip's local x per page

    // Sniper rifle panels 1..5; exactly one is shown.
    std::vector<platform::Ref<platform::GameObject>> GunsSniper;
    // Assault gun panels 1..5, one a carousel page; child 2 the buy button, child 3 the equip
    // button (its child 0 the label).
    std::vector<platform::Ref<platform::GameObject>> GunsAssault;
    platform::Ref<platform::Text> coinsText;
    platform::Ref<platform::Text> GunPowerText;
    platform::Ref<platform::Text> LevelPowerText;
    platform::Ref<platform::GameObject> dialogue;  // child 1: the "watch video" button
    platform::Ref<platform::Text> dialogueText;
    platform::Ref<platform::Text> PlayerGamePlayHealth;
    platform::Ref<platform::GameObject> LevelDesScreen;
    int32_t currentGun = 1;
    int32_t previousGun = 1;
    int32_t index = 1;  // the assault gun shown, 1..5
    // The carousel motion.
    TWEEN_TYPE tweenType = TWEEN_TYPE::TRANSLATE;
    platform::Vector3 toValue{0, 0, 0};
    platform::Vector3 fromValue{0, 0, 0};
    platform::Ease easeType = platform::Ease::Linear;
    platform::LoopType loopType = platform::LoopType::None;
    bool isLocal = false;
    float tweeningTime = 0.5f;  // seconds
    std::string callBackMessageName;
    platform::Ref<platform::GameObject> callBackTargetObject;
    bool isReady = true;                             // false while the carousel moves
    bool isReadyToInput = true;                      // cleared when a motion starts
    int32_t swipeNumber = 1;                         // carousel page, 1..5
    platform::Ref<platform::GameObject> mainObject;  // the strip that moves

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnStartMissionButton();
    void OnBuyButton();
    void OnEquipButton();
    void OnGunButton();
    void OnGunNextButton();
    void OnGunPrevButton();
    void SwipeLeft();
    void SwipeRight();
    void StartTween();
    void UpdateToValue(platform::Vector3 newValue);
    void StartTween_CallBack();
    void OnBackButton();
    void OnCloseDialogueButton();
    void OnRewardedVideoButton();
    void OnRewardedVideoCompletedShop();

    // The sniper rifle owned, from the five ownership flags (1 = owned): the highest of an
    // unbroken run from rifle 1, and 5 for any other combination.
    static int32_t SniperRifleOwned(const bool owned[5]);
    // "Power Required : 20%" ... for levels 1..36; empty for any other level.
    static const char* LevelPowerFor(int32_t level);
    // The gun power line after buying gun n: the rifle reached in Sniper mode, the assault
    // gun bought otherwise.
    static const char* GunPowerAfterPurchase(bool sniper, int32_t n);

    static void Reflect(platform::TypeBuilder<SelectionMenu>& t);

private:
    GameManager* Click();
    void ShowTokens(int32_t tokens);
    void ShowDialogue(const char* text, bool offerVideo);
    void ShowSniperRifle(GameManager& game);
    void ShowCash(int32_t cash);
    // Assault and team match: the equipped gun as saved (gun 1 when the saved one is not
    // owned), with its label.
    void ShowEquippedGun(GameManager& game);
    void ShowEquipLabels(int32_t equipped);
    static void SetActive(const std::vector<platform::Ref<platform::GameObject>>& list, int32_t n,
                          bool value);
    // The buy (child 2) or equip (child 3) button of assault panel n; nullptr when absent.
    platform::GameObject* AssaultButton(int32_t n, int child) const;
    void SetEquipLabel(int32_t n, const char* label);
    void Swipe(float dx, int32_t step);
    void StepGun(int32_t step);
};
