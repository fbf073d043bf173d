/*
 * Runs a timed coroutine for the scene change beside a purely visual bar; the two share no state,
 * so the bar does not delay the next scene.
 */
#include "ui/Splash.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"

namespace {
constexpr float kSecondsBeforeNext = 3.5f;
constexpr float kFillPerSecond = 0.3f;
}  // namespace

void Splash::Start() {
    StartCoroutine(LoadNext());
}

platform::Routine Splash::LoadNext() {
    co_await platform::WaitForSeconds{kSecondsBeforeNext};
    engine().LoadScene(engine().activeScene()->buildIndex() + 1);
}

void Splash::Update() {
    // The label is written before the fill grows, so it never reads above 100 %.
    if (!loadingBar || loadingBar->fillAmount > 1)
        return;
    if (loadingPercentageText) {
        loadingPercentageText->text =
            std::to_string(platform::Mathf::RoundToInt(loadingBar->fillAmount * 100)) + " %";
    }
    loadingBar->fillAmount += engine().time().deltaTime * kFillPerSecond;
}
