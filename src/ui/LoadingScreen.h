#pragma once

#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"
#include "ui/LevelBriefings.h"
#include "ui/UIScreen.h"

class GameManager;

// The menu scene's loading screen: loads the chosen mode's gameplay scene and shows its
// progress, with the mode, the level and the level's briefing. It stays up for at least
// minimumShowTime, so the player can read them however fast the load is.
class LoadingScreen : public UIScreen {
public:
    platform::Ref<platform::Text> loadingPercentageText;
    std::shared_ptr<platform::AsyncOperation> async;
    std::string sceneName;
    // Optional texts: the mode's title, the level ("LEVEL 7") and its briefing.
    platform::Ref<platform::Text> modeText;
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> briefingText;
    platform::Ref<LevelBriefings> briefings;
    // Seconds of game time the screen stays up at the least; the built scene waits for them.
    // [Limit: >= 0]
    float minimumShowTime = 0;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // The gameplay scene of a mode ("Menu" for any other value).
    static std::string SceneFor(GAME_MODE mode);
    // The title the player reads for a mode.
    static std::string TitleFor(GAME_MODE mode);

    static void Reflect(platform::TypeBuilder<LoadingScreen>& t) {
        t.Base<UIScreen>()
            .Field("loadingPercentageText", &LoadingScreen::loadingPercentageText)
            .Field("modeText", &LoadingScreen::modeText)
            .Field("levelText", &LoadingScreen::levelText)
            .Field("briefingText", &LoadingScreen::briefingText)
            .Field("briefings", &LoadingScreen::briefings)
            .Field("minimumShowTime", &LoadingScreen::minimumShowTime);
    }

private:
    platform::Routine Load();
    void ShowMission(const GameManager& game);
};
