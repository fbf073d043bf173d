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

    // The rotations the body (yaw) and the camera (pitch) are steered toward. They are kept as
    // their writers leave them, not normalised: the pitch clamp leaves the camera target with
    // w = 1 and x = tan(pitch / 2), and recoil lowers that x and lean writes z directly, so a
    // kick moves x by the same amount at every pitch. The transforms get them normalised.
    platform::Quaternion m_CharacterTargetRot;
    platform::Quaternion m_CameraTargetRot;
    bool m_cursorIsLocked = true;

    void Init(platform::Transform& character, platform::Transform& camera);
    // Turns body and camera from this frame's look input. A body rotation that something else
    // set since the last call (a respawn) becomes the new body target instead of being undone;
    // the camera's is not taken over, so a weapon's kick on it lasts only until this call.
    void LookRotation(platform::Transform& character, platform::Transform& camera);
    void SetCursorLock(platform::Transform& any, bool value);
    void UpdateCursorLock(platform::Transform& any);
    // Divides x, y and z by w, sets w = 1 and clamps the pitch 2 atan(x) to
    // [MinimumX, MaximumX]; the result is in that form, not of unit length.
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

private:
    platform::Quaternion m_CharacterRotWritten;  // the body rotation the last call set
};

}  // namespace Kestrune
