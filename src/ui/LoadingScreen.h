#pragma once

#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"
#include "ui/UIScreen.h"

// The menu scene's loading screen: loads the chosen mode's gameplay scene and shows its
// progress.
class LoadingScreen : public UIScreen {
public:
    platform::Ref<platform::Text> loadingPercentageText;
    std::shared_ptr<platform::AsyncOperation> async;
    std::string sceneName;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // The gameplay scene of a mode ("Menu" for any other value).
    static std::string SceneFor(GAME_MODE mode);

    static void Reflect(platform::TypeBuilder<LoadingScreen>& t) {
        t.Base<UIScreen>().Field("loadingPercentageText", &LoadingScreen::loadingPercentageText);
    }

private:
    platform::Routine Load();
};
