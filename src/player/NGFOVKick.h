#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/RecordFields.h"
#include "platform/math/AnimationCurve.h"
#include "platform/render/Camera.h"

namespace Kestrune {

// Widens the camera's field of view while sprinting and narrows it back afterwards.
class NGFOVKick {
public:
    platform::Ref<platform::Camera> Camera;
    float originalFov = 0;     // degrees
    float FOVIncrease = 3;     // degrees at curve value 1
    float TimeToIncrease = 1;  // seconds
    float TimeToDecrease = 1;  // seconds
    platform::AnimationCurve IncreaseCurve;

    // False (with the error in the log) when the camera or the curve is missing.
    bool Setup(platform::Camera* camera);
    bool CheckStatus(platform::Camera* camera);
    void ChangeCamera(platform::Camera* camera) { Camera = camera; }
    platform::Routine FOVKickUp();
    platform::Routine FOVKickDown();

    static void Describe(platform::RecordFields<NGFOVKick>& f) {
        f.Field("FOVIncrease", &NGFOVKick::FOVIncrease)
            .Field("TimeToIncrease", &NGFOVKick::TimeToIncrease)
            .Field("TimeToDecrease", &NGFOVKick::TimeToDecrease)
            .Field("IncreaseCurve", &NGFOVKick::IncreaseCurve);
    }

private:
    float Progress() const;
};

}  // namespace Kestrune
