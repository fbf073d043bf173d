/*
 * Animates a camera's field of view along a curve in two coroutines, one widening and one
 * narrowing. Setup has to succeed first, since it stores the resting angle that both add to. Each
 * coroutine starts from the current angle through Progress, so one can take over where the other
 * was cut short.
 */
#include "player/NGFOVKick.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace Kestrune {

bool NGFOVKick::CheckStatus(platform::Camera* camera) {
    if (camera == nullptr)
        return false;
    if (IncreaseCurve.keys.empty()) {
        camera->engine().log().Error(
            "FOVKick Increase curve is null, please define the curve for the field of view kicks");
        return false;
    }
    return true;
}

bool NGFOVKick::Setup(platform::Camera* camera) {
    if (camera == nullptr)
        return false;  // the caller reports it: it knows where the camera should be
    if (!CheckStatus(camera))
        return false;
    Camera = camera;
    originalFov = camera->fieldOfView;
    return true;
}

// Share of the full kick now applied: 61.5 degrees against a resting 60 with an increase of 3
// gives 0.5. FOVIncrease must not be zero.
float NGFOVKick::Progress() const {
    return std::abs((Camera->fieldOfView - originalFov) / FOVIncrease);
}

platform::Routine NGFOVKick::FOVKickUp() {
    if (!Camera)
        co_return;
    float t = Progress();
    // The camera is tested again after each wait, as it may be gone by the time the routine
    // resumes.
    while (t < TimeToIncrease && Camera) {
        Camera->fieldOfView =
            originalFov + IncreaseCurve.Evaluate(t / TimeToIncrease) * FOVIncrease;
        t += Camera->engine().time().deltaTime;
        co_await platform::EndOfFrame{};
    }
}

platform::Routine NGFOVKick::FOVKickDown() {
    if (!Camera)
        co_return;
    float t = Progress();
    while (t > 0 && Camera) {
        Camera->fieldOfView =
            originalFov + IncreaseCurve.Evaluate(t / TimeToDecrease) * FOVIncrease;
        t -= Camera->engine().time().deltaTime;
        co_await platform::EndOfFrame{};
    }
    // The loop's last sample is taken with t still above zero, so the resting angle is set exactly
    // here.
    if (Camera)
        Camera->fieldOfView = originalFov;
}

}  // namespace Kestrune
