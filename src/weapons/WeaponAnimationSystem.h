#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"

namespace Kestrune {

class PlayerInventory;
class WeaponReloadSystem;

// Drives one held weapon's animator from the player's input and the magazine, and keeps named
// state flags; ActiveState() is the first set flag in index order ("Idle", "Walk", "Run",
// "Fire", "Sight", "Reload", "Fall", "Jump", "TakeOut", "Crouch", "TakeUp"). Spread and the
// crosshair are tuned by that name. The weapon also sways with the look input and lifts while
// the player is airborne.
//
// Animator parameters: "Movement" (0 idle, 1 walk, 2 run), "Fire" (1 firing, 0 trigger on an
// empty magazine, -1 not firing), "Sight" (aiming), "Reload" (0 from empty, 1 with bullets
// left, -1 none) and the trigger "TakeOut" while the inventory switches.
//
// The animator is the first one on the weapon object or below it (the first-person arms).
// Each time the weapon is taken out its animator starts over from its layers' default states
// (the take-out) with the parameters at their defaults: an animator keeps its state while
// disabled, and a weapon put away would otherwise come back mid put-away. A switch to the
// weapon already held puts it away without disabling it; it restarts once the put-away ends.
//
// Aiming glides the weapon object from `def` to `sightPosition`: for the animated arms that is
// where their aim clip has the sight on the eye line (their origin), so a hip hold set apart
// from it (smaller on screen, lower right) comes back to the eye. A weapon object without an
// animator is posed in code instead: `sightPosition` puts its sight on the screen's centre and
// a reload lowers it by `reloadDrop`. Every weapon zooms the first-person camera to
// `sightFieldOfView` while aiming.
//
// Cost: a fixed number of input reads and transform writes a frame while the weapon is active.
class WeaponAnimationSystem : public platform::Behaviour {
public:
    static constexpr int kStateCount = 11;
    enum State { Idle, Walk, Run, Fire, Sight, Reload, Fall, Jump, TakeOut, Crouch, TakeUp };

    float amount = 0.02f;      // position sway per unit of look input
    float maxAmount = 0.03f;   // bound of the position sway per axis, local units
    float smooth = 3;          // position sway rate, fraction per second
    float smoothRotation = 2;  // rotation sway rate, fraction per second
    float tiltAngle = 2;       // degrees of tilt per unit of look input
    float staticY = 0;         // yaw of the rotation sway target, degrees
    float maxYPosJump = 0;     // height offset pulled toward while airborne, local units
    float smoothJump = 0;      // fraction per second
    float smoothLand = 0;      // fraction per second
    bool useSway = false;
    platform::Ref<platform::Animator> animator;                        // own or below, at start
    platform::Ref<platform::CharacterController> characterController;  // root's
    platform::Ref<WeaponReloadSystem> weaponReloadSystem;              // own
    platform::Ref<PlayerInventory> inventory;                          // root's
    platform::Vector3 def;                                             // rest local position
    std::map<std::string, bool> states;                                // not read
    std::array<bool, kStateCount> stateValue{};
    std::array<std::string, kStateCount> stateName;

    // Posing in code (no animator) and the sight zoom.
    platform::Vector3 sightPosition{0, -0.1f, 0.4f};  // local position while aiming
    float sightSpeed = 10;                            // fraction per second toward the pose
    float reloadDrop = 0.12f;                         // local units it sinks in a reload
    float sightFieldOfView = 0;  // camera field of view while aiming, degrees; 0 = no zoom
    float zoomSpeed = 10;        // fraction per second
    std::string reloadSound;     // clip played on the own audio source as a reload starts

    float Amount() const { return amount; }
    void SetAmount(float v) { amount = v; }
    bool UseSway() const { return useSway; }
    void SetUseSway(bool v) { useSway = v; }
    // The first state whose flag is set, "No active state" when none is.
    const std::string& ActiveState() const;
    bool StateFlag(State s) const { return stateValue[s]; }
    // The animator parameters as last sent (kept also when there is no animator).
    int MovementParameter() const { return m_movement; }
    int FireParameter() const { return m_fireParameter; }
    bool SightParameter() const { return m_sight; }
    int ReloadParameter() const { return m_reloadParameter; }

    virtual void RotationSway(platform::Transform& weapon);
    virtual void JumpSway(platform::Transform& weapon);
    virtual std::array<std::string, kStateCount> InitStates() const;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(platform::TypeBuilder<WeaponAnimationSystem>& t);

private:
    void MovementStep(bool firing);
    void FireStep(bool firing);
    void SightStep();
    void ReloadStep();
    void CrouchStep();
    void PoseInCode(platform::Transform& weapon);
    void Zoom();
    void ReloadSound();
    void SetMovement(int value);
    void RestartAnimator();
    bool PutAwayOver() const;  // the arms' "PutAway" state has played to its end
    // The rest position of this frame: def, toward sightPosition while aiming.
    platform::Vector3 Rest() const;

    platform::Ref<platform::Camera> m_camera;  // the first-person camera, for the zoom
    float m_zoom = 0;                          // 0 = not zoomed, 1 = at sightFieldOfView
    float m_baseFieldOfView = 0;               // the camera's view when the zoom began
    float m_pose = 0;                          // 0 = at rest, 1 = at sightPosition
    int m_movement = 0;
    int m_fireParameter = -1;
    bool m_sight = false;
    int m_reloadParameter = -1;
    bool m_wasReloading = false;
    float m_drop = 0;  // 0..1 of reloadDrop
};

}  // namespace Kestrune
