/*
 * Accumulates look input into two target rotations, then applies them to the body and camera
 * directly or eased. Init must run before the first LookRotation, so that the targets start from
 * the current pose. LookRotation also remembers the body rotation it applied, which is how the
 * next call notices a change made elsewhere, and it renews the cursor lock while lockCursor is
 * set.
 */
#include "player/NGMouseLook.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "player/InputManager.h"

namespace Kestrune {

namespace {
// Exactly the same components: whatever another writer set differs from what we wrote.
bool SameComponents(platform::Quaternion a, platform::Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
}  // namespace

void NGMouseLook::Init(platform::Transform& character, platform::Transform& camera) {
    m_CharacterTargetRot = character.localRotation();
    m_CameraTargetRot = camera.localRotation();
    m_CharacterRotWritten = character.localRotation();
}

void NGMouseLook::LookRotation(platform::Transform& character, platform::Transform& camera) {
    if (!SameComponents(character.localRotation(), m_CharacterRotWritten))
        m_CharacterTargetRot = character.localRotation();
    // Without an input manager both angles are zero; the targets hold still, but easing towards
    // them goes on.
    const InputManager* input = InputManager::Instance.get();
    const float yaw = (input ? input->MouseX() : 0.0f) * XSensitivity;
    const float pitch = (input ? input->MouseY() : 0.0f) * YSensitivity;
    m_CharacterTargetRot = m_CharacterTargetRot * platform::Quaternion::Euler(0, yaw, 0);
    // Pitch is negated, so positive vertical input turns the camera by a negative angle about X.
    m_CameraTargetRot = m_CameraTargetRot * platform::Quaternion::Euler(-pitch, 0, 0);
    if (clampVerticalRotation)
        m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
    const platform::Quaternion body = m_CharacterTargetRot.normalized();
    const platform::Quaternion view = m_CameraTargetRot.normalized();
    if (smooth) {
        // At the default rate of 5 and a 0.02 s frame, t is 0.1: a tenth of the remaining turn.
        const float t = smoothTime * camera.engine().time().deltaTime;
        character.SetLocalRotation(platform::Quaternion::Slerp(character.localRotation(), body, t));
        camera.SetLocalRotation(platform::Quaternion::Slerp(camera.localRotation(), view, t));
    } else {
        character.SetLocalRotation(body);
        camera.SetLocalRotation(view);
    }
    // Read back from the transform instead of copied from body: when easing, the body is only part
    // of the way there, and the comparison in the next call is exact.
    m_CharacterRotWritten = character.localRotation();
    if (lockCursor)
        UpdateCursorLock(camera);
}

// Passing false also stops LookRotation from renewing the lock, which would otherwise override the
// release on its next call.
void NGMouseLook::SetCursorLock(platform::Transform& any, bool value) {
    lockCursor = value;
    if (auto* input = any.engine().GetSubsystem<platform::Input>())
        input->SetCursorLocked(value);
}

void NGMouseLook::UpdateCursorLock(platform::Transform& any) {
    const InputManager* input = InputManager::Instance.get();
    if (input && (input->MouseLock_down() || input->MouseLock_up()))
        m_cursorIsLocked = true;
    if (auto* layer = any.engine().GetSubsystem<platform::Input>())
        layer->SetCursorLocked(m_cursorIsLocked);
}

platform::Quaternion NGMouseLook::ClampRotationAroundXAxis(platform::Quaternion q) const {
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1;
    // For a pure pitch, x / w is the tangent of half the angle. A pitch of 100 degrees gives x =
    // 1.19, is clamped to 90 and returns as x = 1. The division needs a nonzero w.
    float angle = 2.0f * platform::Mathf::Rad2Deg * std::atan(q.x);
    angle = platform::Mathf::Clamp(angle, MinimumX, MaximumX);
    q.x = std::tan(0.5f * platform::Mathf::Deg2Rad * angle);
    return q;
}

}  // namespace Kestrune
