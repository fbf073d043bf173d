#pragma once

#include "platform/core/Ref.h"
#include "platform/data/RecordFields.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Slider.h"

namespace platform {
class Transform;
}

namespace Kestrune {

// Turns the player's body left and right and its camera up and down from look input, and
// keeps the cursor locked while asked to.
class NGMouseLook {
public:
    float XSensitivity = 2;  // degrees of yaw per unit of look input
    float YSensitivity = 2;  // degrees of pitch per unit of look input
    bool clampVerticalRotation = true;
    float MinimumX = -90;  // degrees
    float MaximumX = 90;   // degrees
    bool smooth = false;
    float smoothTime = 5;  // easing rate: the factor per frame is smoothTime x frame time
    bool lockCursor = true;
    platform::Ref<platform::Slider> AimSlider;

    platform::Quaternion m_CharacterTargetRot;
    platform::Quaternion m_CameraTargetRot;
    bool m_cursorIsLocked = true;

    void Init(platform::Transform& character, platform::Transform& camera);
    void LookRotation(platform::Transform& character, platform::Transform& camera);
    void SetCursorLock(platform::Transform& any, bool value);
    void UpdateCursorLock(platform::Transform& any);
    platform::Quaternion ClampRotationAroundXAxis(platform::Quaternion q) const;

    static void Describe(platform::RecordFields<NGMouseLook>& f) {
        f.Field("XSensitivity", &NGMouseLook::XSensitivity)
            .Field("YSensitivity", &NGMouseLook::YSensitivity)
            .Field("clampVerticalRotation", &NGMouseLook::clampVerticalRotation)
            .Field("MinimumX", &NGMouseLook::MinimumX)
            .Field("MaximumX", &NGMouseLook::MaximumX)
            .Field("smooth", &NGMouseLook::smooth)
            .Field("smoothTime", &NGMouseLook::smoothTime)
            .Field("lockCursor", &NGMouseLook::lockCursor)
            .Field("AimSlider", &NGMouseLook::AimSlider);
    }
};

}  // namespace Kestrune
