#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "ui/UIScreen.h"

class LevelItem;

// The level-selection screen: a chapter chooser, then twelve level buttons of the chosen
// mode's chapter. Chapter 2 opens at the 13th unlocked level, chapter 3 at the 25th. A press
// on an unlocked level chooses it (it grows) and shows the play button, which opens the armory.
class LevelSelection : public UIScreen {
public:
    // Absolute local scales of a level button: laid out small, grown when chosen.
    static constexpr platform::Vector3 kSmallScale{0.7000431f, 0.7638571f, 1.120069f};
    static constexpr platform::Vector3 kChosenScale{0.9648761f, 1.052832f, 1.543803f};
    static constexpr float kScaleTime = 1.0f;  // seconds
    static constexpr int32_t kChapter2Level = 13;
    static constexpr int32_t kChapter3Level = 25;

    std::vector<platform::Ref<LevelItem>> levelItems;  // found at wake-up; not used further
    std::vector<platform::Ref<platform::GameObject>> levelsSniper;     // index = level - 1
    std::vector<platform::Ref<platform::GameObject>> levelsAssault;    // index = level - 1
    std::vector<platform::Ref<platform::GameObject>> SniperChapters;   // 3 panels
    std::vector<platform::Ref<platform::GameObject>> AssaultChapters;  // 3 panels
    // [0] chapter chooser, [1] Sniper level area, [2] Assault level area.
    std::vector<platform::Ref<platform::GameObject>> ScreenObjects;
    // [0] the lock over chapter 2, [1] the lock over chapter 3.
    std::vector<platform::Ref<platform::GameObject>> ChaptersLocks;
    platform::Ref<platform::GameObject> playButton;
    platform::Ref<platform::GameObject> LevelSelectionScreen;  // declared; not used
    platform::Ref<platform::GameObject> ModeSelectionScreen;
    int32_t previousLevel = 0;  // the level shown grown; 0 = none

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnChapter1Button();
    void OnChapter2Button();
    void OnChapter3Button();
    void OnLevelButton(int32_t level);
    void OnLevelButtonAssault(int32_t level);
    void OnPlayButton();
    void OnBackButton();

    static void Reflect(platform::TypeBuilder<LevelSelection>& t);

private:
    void Click();
    int32_t Counter(GAME_MODE mode);
    void OpenChapter(int chapter);
    void PressLevel(int32_t level, int32_t counter,
                    const std::vector<platform::Ref<platform::GameObject>>& buttons);
    void ScaleButton(const std::vector<platform::Ref<platform::GameObject>>& buttons, int32_t level,
                     platform::Vector3 scale);
    void HideChapters();
    static void SetActive(const std::vector<platform::Ref<platform::GameObject>>& list, size_t i,
                          bool value);
};
