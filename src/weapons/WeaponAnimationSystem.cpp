/*
 * Turns the player's input, the game's fire flag and the magazine's state into state flags and
 * animator parameters, then places the weapon object and sets the camera's view from them. Update
 * runs the input steps first, because PoseInCode and Zoom read the Sight flag that SightStep
 * leaves behind. The weapon's place is built on Rest(), which needs the `def` that Start records:
 * PoseInCode shifts the object by the change in Rest(), and the sways then pull it around that
 * point. RestartAnimator puts the parameters back to their defaults on enable and after a finished
 * put-away.
 */
#include "weapons/WeaponAnimationSystem.h"

#include <algorithm>

#include "game/GameManager.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "player/FPController.h"
#include "player/InputManager.h"
#include "weapons/PlayerInventory.h"
#include "weapons/WeaponReloadSystem.h"

namespace Kestrune {

namespace {

// ActiveState returns a reference, so this text needs storage that outlives the call.
const std::string kNoActiveState = "No active state";

// Moves `value` toward `target` by `rate` x dt, the fraction clamped to [0, 1].
float Approach(float value, float target, float rate, float dt) {
    // With rate 10 and dt 0.02 the fraction is 0.2, so 0 moves toward 1 as 0.2, 0.36, 0.488. A
    // long frame of 0.2 s would give 2, which the clamp cuts to 1: the value lands on the target
    // instead of passing it.
    return platform::Mathf::Lerp(value, target, platform::Mathf::Clamp01(rate * dt));
}

}  // namespace

std::array<std::string, WeaponAnimationSystem::kStateCount> WeaponAnimationSystem::InitStates()
    const {
    // The order must match the State enum, since ActiveState pairs stateName[i] with
    // stateValue[i].
    return {"Idle", "Walk", "Run",     "Fire",   "Sight", "Reload",
            "Fall", "Jump", "TakeOut", "Crouch", "TakeUp"};
}

const std::string& WeaponAnimationSystem::ActiveState() const {
    for (int i = 0; i < kStateCount; ++i) {
        // The lowest index wins when several flags are set: walking while firing gives "Walk", and
        // "Fire" is named only with Idle, Walk and Run all clear.
        if (stateValue[i])
            return stateName[i];
    }
    return kNoActiveState;
}

void WeaponAnimationSystem::Start() {
    animator = gameObject().GetComponentInChildren<platform::Animator>(true);
    weaponReloadSystem = GetComponent<WeaponReloadSystem>();
    platform::GameObject& root = transform().root().gameObject();
    characterController = root.GetComponent<platform::CharacterController>();
    inventory = root.GetComponent<PlayerInventory>();
    if (const FPController* controller = root.GetComponent<FPController>())
        m_camera = controller->Camera();
    // Taken before the first pose or sway moves the object, or their offset would become part of
    // the rest position.
    def = transform().localPosition();
    stateName = InitStates();
    stateValue = {};
    stateValue[TakeOut] = false;
    stateValue[TakeUp] = true;
}

void WeaponAnimationSystem::Update() {
    const InputManager* input = InputManager::Instance.get();
    const GameManager* game = GameManager::Instance();
    const bool gameFire = game != nullptr && game->Fire;
    const bool fireHeld = input != nullptr && input->Fire();
    MovementStep(fireHeld && gameFire);
    FireStep(fireHeld || gameFire);
    SightStep();
    ReloadStep();
    CrouchStep();
    ReloadSound();
    if (inventory && inventory->IsSelect() && animator)
        animator->SetTrigger("TakeOut");
    else if (PutAwayOver())
        RestartAnimator();  // the switch chose this weapon again: it stays, so it comes back
    PoseInCode(transform());
    if (useSway)
        RotationSway(transform());
    JumpSway(transform());
    Zoom();
}

void WeaponAnimationSystem::OnEnable() {
    RestartAnimator();
}

bool WeaponAnimationSystem::PutAwayOver() const {
    if (!animator || animator->IsInTransition(0))
        return false;
    const platform::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    return info.IsName("PutAway") && info.normalizedTime >= 1;
}

void WeaponAnimationSystem::RestartAnimator() {
    // Looked up here rather than taken from `animator`, so the restart does not depend on Start
    // having run.
    platform::Animator* arms = gameObject().GetComponentInChildren<platform::Animator>(true);
    const platform::AnimatorController* controller = arms ? arms->controller() : nullptr;
    if (controller == nullptr)
        return;
    for (size_t i = 0; i < controller->layers.size(); ++i) {
        const platform::AnimatorLayer& layer = controller->layers[i];
        const int first = layer.defaultState;
        if (first >= 0 && first < static_cast<int>(layer.states.size()))
            arms->Play(layer.states[static_cast<size_t>(first)].name, static_cast<int>(i), 0);
    }
    // Update may have raised the trigger on several frames of the switch; one left pending could
    // start the put-away again.
    arms->ResetTrigger("TakeOut");
    // The fields are reset with the animator because SightStep and ReloadStep carry their last
    // value over frames that bring no change, and would otherwise hold an aim or a reload from
    // before.
    m_movement = 0;
    m_fireParameter = -1;
    m_sight = false;
    stateValue[Sight] = false;
    m_reloadParameter = -1;
    arms->SetInteger("Movement", m_movement);
    arms->SetInteger("Fire", m_fireParameter);
    arms->SetBool("Sight", m_sight);
    arms->SetInteger("Reload", m_reloadParameter);
}

void WeaponAnimationSystem::OnDisable() {
    // A weapon put away while aiming gives the camera its view back at once.
    if (m_camera && m_zoom > 0)
        m_camera->fieldOfView = m_baseFieldOfView;
    m_zoom = 0;
}

// `firingBoth`: the Fire action held and the game's fire flag set. Standing still counts as
// idle unless both are, which is how the rule reads: either one absent lets idle through.
void WeaponAnimationSystem::MovementStep(bool firingBoth) {
    const InputManager* input = InputManager::Instance.get();
    const float h = input != nullptr ? input->Horizontal() : 0;
    const float v = input != nullptr ? input->Vertical() : 0;
    if (h != 0 || v != 0) {
        // `input` is not null here, as both axes read 0 without it. Sprint counts only straight
        // ahead: h 0 and v 1 give 2, while h 0.5 and v 1 give a walk.
        if (input->Sprint() && h == 0 && v > 0) {
            SetMovement(2);
            stateValue[Run] = true;
            stateValue[Walk] = false;
        } else {
            SetMovement(1);
            stateValue[Walk] = true;
            stateValue[Run] = false;
            stateValue[Idle] = false;
        }
    } else if (!(input != nullptr && input->Jump()) && !stateValue[Fall] && !firingBoth) {
        SetMovement(0);
        stateValue[Idle] = true;
        stateValue[Walk] = false;
    }
}

void WeaponAnimationSystem::SetMovement(int value) {
    m_movement = value;
    if (animator)
        animator->SetInteger("Movement", value);
}

void WeaponAnimationSystem::FireStep(bool firing) {
    const bool empty = weaponReloadSystem && weaponReloadSystem->BulletsIsEmpty();
    stateValue[Fire] = firing;
    m_fireParameter = firing ? (empty ? 0 : 1) : -1;
    if (animator)
        animator->SetInteger("Fire", m_fireParameter);
}

void WeaponAnimationSystem::SightStep() {
    const InputManager* input = InputManager::Instance.get();
    if (input == nullptr)
        return;
    if (input->Sight())
        m_sight = true;
    else if (input->Sight_Up())
        m_sight = false;
    else
        return;
    stateValue[Sight] = m_sight;
    if (animator)
        animator->SetBool("Sight", m_sight);
}

void WeaponAnimationSystem::ReloadStep() {
    const WeaponReloadSystem* magazine = weaponReloadSystem.get();
    if (magazine == nullptr || magazine->ClipsIsEmpty())
        return;
    const InputManager* input = InputManager::Instance.get();
    // Starts from the last value so that a running reload keeps its 0 or 1: once bullets are in
    // and the button is up, no branch below matches until IsReloading() turns false.
    int value = m_reloadParameter;
    if (magazine->BulletCount() == 0) {
        stateValue[Reload] = true;
        value = 0;
    } else if (input != nullptr && input->Reload() && magazine->BulletCount() >= 1 &&
               magazine->BulletCount() < magazine->MaxBulletCount()) {
        stateValue[Reload] = true;
        value = 1;
    } else if (!magazine->IsReloading()) {
        stateValue[Reload] = false;
        value = -1;
    }
    m_reloadParameter = value;
    if (animator)
        animator->SetInteger("Reload", value);
}

void WeaponAnimationSystem::CrouchStep() {
    const InputManager* input = InputManager::Instance.get();
    if (input == nullptr)
        return;
    if (input->Crouch_Down())
        stateValue[Crouch] = true;
    else if (input->Crouch_Up())
        stateValue[Crouch] = false;
}

void WeaponAnimationSystem::ReloadSound() {
    const bool reloading = weaponReloadSystem && weaponReloadSystem->IsReloading();
    if (reloading && !m_wasReloading && !reloadSound.empty()) {
        if (auto* audio = GetComponent<platform::AudioSource>())
            audio->PlayOneShot(reloadSound);
    }
    // Updated on frames without a clip too, so the sound marks only the step from not reloading to
    // reloading.
    m_wasReloading = reloading;
}

platform::Vector3 WeaponAnimationSystem::Rest() const {
    return platform::Vector3::LerpUnclamped(def, sightPosition, m_pose) +
           platform::Vector3(0, -reloadDrop * m_drop, 0);
}

// The rest point glides toward the sight while aiming and, without an animator (whose clips
// do it), down in a reload; the weapon is carried along so the sways keep their offsets.
void WeaponAnimationSystem::PoseInCode(platform::Transform& weapon) {
    const float dt = engine().time().deltaTime;
    const platform::Vector3 before = Rest();
    m_pose = Approach(m_pose, stateValue[Sight] ? 1.0f : 0.0f, sightSpeed, dt);
    const bool reloading = !animator && weaponReloadSystem && weaponReloadSystem->IsReloading();
    m_drop = Approach(m_drop, reloading ? 1.0f : 0.0f, sightSpeed, dt);
    // Adds only the change in Rest(). If the rest height goes from -0.20 to -0.18 while a sway
    // holds the weapon at -0.17, it moves to -0.15 and stays 0.03 above.
    weapon.SetLocalPosition(weapon.localPosition() + (Rest() - before));
}

void WeaponAnimationSystem::Zoom() {
    if (!m_camera || sightFieldOfView <= 0)
        return;
    const bool aiming = stateValue[Sight];
    if (!aiming && m_zoom <= 0)
        return;  // not ours: the sprint kick may be steering the view
    // The base is sampled only as a zoom begins; later the camera holds a view already changed by
    // the zoom, and each frame would start from that.
    if (m_zoom <= 0)
        m_baseFieldOfView = m_camera->fieldOfView;
    m_zoom = Approach(m_zoom, aiming ? 1.0f : 0.0f, zoomSpeed, engine().time().deltaTime);
    // Approach shrinks m_zoom by a fraction, so it could stay just above 0 for long. The cut to 0
    // makes the line below restore the base view exactly and lets the next frame return early,
    // handing the view back.
    if (!aiming && m_zoom < 0.01f)
        m_zoom = 0;
    m_camera->fieldOfView = platform::Mathf::Lerp(m_baseFieldOfView, sightFieldOfView, m_zoom);
}

void WeaponAnimationSystem::RotationSway(platform::Transform& weapon) {
    const InputManager* input = InputManager::Instance.get();
    const float mouseX = input != nullptr ? input->MouseX() : 0;
    const float mouseY = input != nullptr ? input->MouseY() : 0;
    const float dt = engine().time().deltaTime;
    // The weapon lags against the look movement: with amount 0.02 and maxAmount 0.03, a mouseX of
    // 1 gives -0.02 and one of 5 gives -0.1, held at -0.03. maxAmount must not be negative, as
    // std::clamp needs its low bound at or below the high one.
    const float dx = std::clamp(-mouseX * amount, -maxAmount, maxAmount);
    const float dy = std::clamp(-mouseY * amount, -maxAmount, maxAmount);
    const platform::Vector3 rest = Rest();
    weapon.SetLocalPosition(platform::Vector3::Lerp(
        weapon.localPosition(), platform::Vector3(rest.x + dx, rest.y + dy, rest.z), smooth * dt));
    const platform::Quaternion q = weapon.localRotation();
    const platform::Quaternion target =
        platform::Quaternion::Euler(mouseY * tiltAngle + q.x, staticY, mouseX * tiltAngle + q.z);
    weapon.SetLocalRotation(platform::Quaternion::Slerp(q, target, smoothRotation * dt));
}

void WeaponAnimationSystem::JumpSway(platform::Transform& weapon) {
    const bool grounded = !characterController || characterController->isGrounded();
    platform::Vector3 p = weapon.localPosition();
    // In the air the target moves with the weapon, so each frame adds the same step: maxYPosJump
    // 0.1, smoothJump 5 and dt 0.02 add 0.01. Without a character controller the weapon counts as
    // grounded.
    const float target = grounded ? Rest().y : p.y + maxYPosJump;
    const float rate = grounded ? smoothLand : smoothJump;
    p.y = Approach(p.y, target, rate, engine().time().deltaTime);
    weapon.SetLocalPosition(p);
}

// The component references and `def` are not listed, because Start fills them from the object
// tree.
void WeaponAnimationSystem::Reflect(platform::TypeBuilder<WeaponAnimationSystem>& t) {
    t.Field("amount", &WeaponAnimationSystem::amount)
        .Field("maxAmount", &WeaponAnimationSystem::maxAmount)
        .Field("smooth", &WeaponAnimationSystem::smooth)
        .Field("smoothRotation", &WeaponAnimationSystem::smoothRotation)
        .Field("tiltAngle", &WeaponAnimationSystem::tiltAngle)
        .Field("staticY", &WeaponAnimationSystem::staticY)
        .Field("maxYPosJump", &WeaponAnimationSystem::maxYPosJump)
        .Field("smoothJump", &WeaponAnimationSystem::smoothJump)
        .Field("smoothLand", &WeaponAnimationSystem::smoothLand)
        .Field("useSway", &WeaponAnimationSystem::useSway)
        .Field("sightPosition", &WeaponAnimationSystem::sightPosition)
        .Field("sightSpeed", &WeaponAnimationSystem::sightSpeed)
        .Field("reloadDrop", &WeaponAnimationSystem::reloadDrop)
        .Field("sightFieldOfView", &WeaponAnimationSystem::sightFieldOfView)
        .Field("zoomSpeed", &WeaponAnimationSystem::zoomSpeed)
        .Field("reloadSound", &WeaponAnimationSystem::reloadSound);
}

}  // namespace Kestrune
