/*
 * Scales the first-person controller's look sensitivities by the player's stored percentages.
 * Start keeps the controller's own sensitivities as a base and reads the preferences; Update then
 * works out a factor from the sight input and the assist ray and writes base times factor. Without
 * a controller neither does anything.
 */
#include "weapons/AimSettings.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/FPController.h"
#include "player/InputManager.h"
#include "weapons/WeaponAttackSystem.h"

namespace Kestrune {

// Clamps before turning percent into a factor, and leaves the stored preference as it is. For a
// range of 10..400, a stored 1000 logs a warning and returns 4.0.
float AimSettings::Read(const std::string& key, int fallback, int low, int high) {
    platform::PlayerPrefs& prefs = platform::PlayerPrefs::Of(engine());
    const int stored = prefs.GetInt(key, fallback);
    const int value = std::clamp(stored, low, high);
    if (value != stored) {
        engine().log().Warning("preference " + key + " = " + std::to_string(stored) +
                               " is outside " + std::to_string(low) + ".." + std::to_string(high) +
                               "; using " + std::to_string(value));
    }
    return static_cast<float>(value) / 100.0f;
}

void AimSettings::Start() {
    m_controller = GetComponent<FPController>();
    if (!m_controller)
        return;
    m_baseX = m_controller->m_MouseLook.XSensitivity;
    m_baseY = m_controller->m_MouseLook.YSensitivity;
    lookScale = Read(kLookKey, 100, 10, 400);
    aimScale = Read(kAimKey, 100, 10, 400);
    assist = Read(kAssistKey, 0, 0, 100);
}

// At assist 0.5 the slowing is 1 - 0.6 * 0.5 = 0.7, so an aimScale of 1.5 gives 1.05 over an
// enemy.
float AimSettings::Factor(bool aiming, bool onEnemy) const {
    const float own = aiming ? aimScale : lookScale;
    const float slowed = 1.0f - (1.0f - kFullAssistScale) * assist;
    return onEnemy ? own * slowed : own;
}

// Needs m_controller to be set; Update checks that before calling.
bool AimSettings::CentreOnEnemy() const {
    const platform::Camera* camera = m_controller->Camera();
    if (camera == nullptr)
        return false;
    const platform::Transform& eye = camera->transform();
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(engine(), eye.position(), eye.forward(), hit, assistRange,
                                    WeaponAttackSystem::kRayLayers,
                                    platform::QueryTriggerInteraction::UseGlobal,
                                    GetComponent<platform::Collider>())) {
        return false;
    }
    // A hit collider with a rigidbody is judged by the body's object, so the tag belongs there and
    // not on the collider's own object.
    const platform::GameObject& object =
        hit.rigidbody() != nullptr ? hit.rigidbody()->gameObject() : hit.collider()->gameObject();
    return object.CompareTag("RedTeamAI");
}

void AimSettings::Update() {
    // An on-screen sensitivity slider, when the scene has one, is the player's control.
    if (!m_controller || m_controller->m_MouseLook.AimSlider)
        return;
    const InputManager* input = InputManager::Instance.get();
    const bool aiming = input != nullptr && input->Sight();
    // The assist is tested first, so no ray is cast while it is off.
    const bool onEnemy = assist > 0 && CentreOnEnemy();
    const float factor = Factor(aiming, onEnemy);
    // Multiplies the base kept at start, not the current value; otherwise the factor would
    // compound from frame to frame.
    m_controller->m_MouseLook.XSensitivity = m_baseX * factor;
    m_controller->m_MouseLook.YSensitivity = m_baseY * factor;
}

void AimSettings::Reflect(platform::TypeBuilder<AimSettings>& t) {
    t.Field("assistRange", &AimSettings::assistRange);
}

}  // namespace Kestrune
