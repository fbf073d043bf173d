/*
 * Runs level selection as a small state machine over ScreenObjects: the chapter chooser at first,
 * then one mode's level area with a single chapter panel inside it. The chapter buttons go through
 * OpenChapter, and the level buttons of both modes go through PressLevel with their own unlock
 * counter and button list. The result is left in the GameManager's currentLevel, which the loading
 * screen reads later. OnEnable needs GameMode to be set already, since it picks the locks from it,
 * and OnDisable puts the chooser back for the next opening.
 */
#include "ui/LevelSelection.h"

#include <string>

#include "game/AppConstants.h"
#include "game/GameManager.h"
#include "platform/core/EnumTable.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/TweenSystem.h"
#include "ui/AdRequests.h"
#include "ui/LevelItem.h"
#include "ui/UIManager.h"

void LevelSelection::Reflect(platform::TypeBuilder<LevelSelection>& t) {
    t.Base<UIScreen>()
        .Field("levelsSniper", &LevelSelection::levelsSniper)
        .Field("levelsAssault", &LevelSelection::levelsAssault)
        .Field("SniperChapters", &LevelSelection::SniperChapters)
        .Field("AssaultChapters", &LevelSelection::AssaultChapters)
        .Field("ScreenObjects", &LevelSelection::ScreenObjects)
        .Field("ChaptersLocks", &LevelSelection::ChaptersLocks)
        .Field("playButton", &LevelSelection::playButton)
        .Field("LevelSelectionScreen", &LevelSelection::LevelSelectionScreen)
        .Field("ModeSelectionScreen", &LevelSelection::ModeSelectionScreen)
        .Method("OnChapter1Button", &LevelSelection::OnChapter1Button)
        .Method("OnChapter2Button", &LevelSelection::OnChapter2Button)
        .Method("OnChapter3Button", &LevelSelection::OnChapter3Button)
        .Method("OnLevelButton", &LevelSelection::OnLevelButton)
        .Method("OnLevelButtonAssault", &LevelSelection::OnLevelButtonAssault)
        .Method("OnPlayButton", &LevelSelection::OnPlayButton)
        .Method("OnBackButton", &LevelSelection::OnBackButton);
}

void LevelSelection::Awake() {
    UIScreen::Awake();
    levelItems.clear();
    for (LevelItem* item : gameObject().GetComponentsInChildren<LevelItem>(true))
        levelItems.emplace_back(item);
}

void LevelSelection::SetActive(const std::vector<platform::Ref<platform::GameObject>>& list,
                               size_t i, bool value) {
    // An index past the end or an empty reference is skipped, so a scene may leave list entries
    // unset and callers can pass fixed indices without checking.
    if (i < list.size() && list[i])
        list[i]->SetActive(value);
}

int32_t LevelSelection::Counter(GAME_MODE mode) {
    platform::PlayerPrefs& prefs = platform::PlayerPrefs::Of(engine());
    return prefs.GetInt(mode == GAME_MODE::Sniper ? AppConstants::LEVEL_Sniper
                                                  : AppConstants::LEVEL_Assault);
}

void LevelSelection::Click() {
    if (GameManager* game = GameManager::Require(*this))
        game->PlayButtonSound();
}

// Covers both modes, because the mode may have changed since a panel was last opened.
void LevelSelection::HideChapters() {
    for (size_t i = 0; i < 3; ++i) {
        SetActive(SniperChapters, i, false);
        SetActive(AssaultChapters, i, false);
    }
}

void LevelSelection::OnEnable() {
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    engine().log().Info(platform::EnumTable<GAME_MODE>::NameOf(game->GameMode));
    UIScreen::OnEnable();
    HideChapters();
    // The locks follow the chosen mode's counter; the team match (no level choice) reads the
    // Assault one.
    const int32_t counter = Counter(game->GameMode);
    // With a counter of 12 both locks show, with 13 only the chapter 3 lock stays, and from 25 on
    // neither does.
    SetActive(ChaptersLocks, 0, counter < kChapter2Level);
    SetActive(ChaptersLocks, 1, counter < kChapter3Level);
}

// Returns to the chooser while the screen goes away. The chapter panels are left as they are here;
// OnEnable hides them before the next use.
void LevelSelection::OnDisable() {
    SetActive(ScreenObjects, 0, true);
    SetActive(ScreenObjects, 1, false);
    SetActive(ScreenObjects, 2, false);
    if (playButton)
        playButton->SetActive(false);
}

void LevelSelection::OpenChapter(int chapter) {
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    // Any mode but Sniper takes the Assault area and panels, the same split that Counter makes.
    const bool sniper = game->GameMode == GAME_MODE::Sniper;
    SetActive(ScreenObjects, 0, false);
    SetActive(ScreenObjects, sniper ? 1 : 2, true);
    const auto& chapters = sniper ? SniperChapters : AssaultChapters;
    // Sets all three panels instead of just the wanted one, so a previously opened chapter is
    // closed. Chapter 2 switches on index 1 and switches off 0 and 2.
    for (size_t i = 0; i < 3; ++i)
        SetActive(chapters, i, static_cast<int>(i) == chapter - 1);
}

void LevelSelection::OnChapter1Button() {
    Click();
    OpenChapter(1);
}

// Chapters 2 and 3 open when either mode has reached them, whichever mode is chosen.
void LevelSelection::OnChapter2Button() {
    if (Counter(GAME_MODE::Sniper) < kChapter2Level && Counter(GAME_MODE::Assault) < kChapter2Level)
        return;
    Click();
    OpenChapter(2);
}

void LevelSelection::OnChapter3Button() {
    Click();
    if (Counter(GAME_MODE::Sniper) < kChapter3Level && Counter(GAME_MODE::Assault) < kChapter3Level)
        return;
    OpenChapter(3);
}

// Takes the Sniper counter and list whatever GameMode says; the button's handler decides the set,
// not the chosen mode.
void LevelSelection::OnLevelButton(int32_t level) {
    PressLevel(level, Counter(GAME_MODE::Sniper), levelsSniper);
}

void LevelSelection::OnLevelButtonAssault(int32_t level) {
    PressLevel(level, Counter(GAME_MODE::Assault), levelsAssault);
}

void LevelSelection::ScaleButton(const std::vector<platform::Ref<platform::GameObject>>& buttons,
                                 int32_t level, platform::Vector3 scale) {
    // Levels count from 1 and the list from 0, so level 1 is buttons[0]. The range tests must come
    // before the element is read, and an empty entry is simply not animated.
    if (level < 1 || level > static_cast<int32_t>(buttons.size()) || !buttons[level - 1])
        return;
    platform::Transform& t = buttons[level - 1]->transform();
    platform::TweenSystem::Of(engine()).ScaleLocal(t, scale, kScaleTime);
}

void LevelSelection::PressLevel(int32_t level, int32_t counter,
                                const std::vector<platform::Ref<platform::GameObject>>& buttons) {
    // Handles a press for either mode. The number comes from the button's wiring, so one outside
    // the list is logged as an error and dropped before the click sound or any state change.
    engine().log().Info(std::to_string(level));
    engine().log().Info(std::to_string(counter));
    if (level < 1 || level > static_cast<int32_t>(buttons.size())) {
        engine().log().Error("level button " + std::to_string(level) + " of \"" +
                             gameObject().name() + "\" is outside its " +
                             std::to_string(buttons.size()) + " level buttons");
        return;
    }
    Click();
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    // The counter is the highest level open, inclusive: with a counter of 5, level 5 can be chosen
    // and level 6 cannot.
    if (counter >= level) {
        game->currentLevel = level;
        // The earlier choice shrinks before the new one grows, and previousLevel is updated only
        // afterwards, as it still has to name the button to shrink.
        if (previousLevel != 0)
            ScaleButton(buttons, previousLevel, kSmallScale);
        ScaleButton(buttons, level, kChosenScale);
        previousLevel = level;
        if (playButton)
            playButton->SetActive(true);
    } else {
        // A locked level leaves currentLevel as it was, so the play button is hidden to keep the
        // player from starting the earlier choice by mistake.
        if (playButton)
            playButton->SetActive(false);
        if (previousLevel != 0)
            ScaleButton(buttons, previousLevel, kSmallScale);
    }
}

void LevelSelection::OnPlayButton() {
    Click();
    if (GameManager::UI)
        GameManager::UI->Show(SCREEN_NAME::SELECTION_MENU);
}

void LevelSelection::OnBackButton() {
    Click();
    // The chooser's own active flag tells which step the player is on, as OpenChapter switches it
    // off. From the chooser, back leaves for mode selection; from a chapter, it only returns to
    // the chooser.
    const bool atChooser =
        !ScreenObjects.empty() && ScreenObjects[0] && ScreenObjects[0]->activeSelf();
    if (atChooser) {
        Click();
        if (playButton)
            playButton->SetActive(false);
        // Switches the panels directly rather than through UIManager::Show, so the manager's
        // current screen does not change here.
        if (ModeSelectionScreen)
            ModeSelectionScreen->SetActive(true);
        gameObject().SetActive(false);
    } else {
        if (playButton)
            playButton->SetActive(false);
        SetActive(ScreenObjects, 0, true);
        HideChapters();
    }
    RequestInterstitial(*this);
}
