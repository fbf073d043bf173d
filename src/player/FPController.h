/*
 * Holds the player's tuning values, its movement helpers and the state carried between frames and
 * physics steps. The public fields down to lockMovement are mostly settings bound by Reflect,
 * while the private ones are working state that Start prepares. Other code can read the outcome
 * through queries such as IsRunning, MoveDir and Jumping, and can freeze the player with
 * SetLockMovement.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CollisionFlags.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/FootstepSurface.h"
#include "player/MovementBehaviours.h"
#include "player/NGCurveControlledBob.h"
#include "player/NGFOVKick.h"
#include "player/NGLerpControlledBob.h"
#include "player/NGMouseLook.h"

namespace Kestrune {

// The first-person player: walks, runs, jumps and falls its capsule, turns its body and camera
// from look input, bobs the camera, plays footsteps by ground material and pushes loose bodies.
class FPController : public platform::Behaviour {
public:
    bool m_IsWalking = true;
    // Rewritten by GetInput every physics step, from the crouch speed or the copy made in Start,
    // so a value assigned after Start does not last.
    float m_WalkSpeed = 4;
    float m_RunSpeed = 7;
    // Share of the speed that counts toward the step cycle while sprint is held: 7 * 0.7 = 4.9.
    float m_RunstepLenghten = 0.7f;
    float m_JumpSpeed = 4.8f;
    float m_StickToGroundForce = 10;
    float m_GravityMultiplier = 1;
    bool m_UseFovKick = true;
    bool m_UseHeadBob = true;
    // In units of step cycle, neither metres nor seconds. Walking at 4 on flat ground, 5 units
    // pass in 0.625 s, or 2.5 metres.
    float m_StepInterval = 5;
    std::string m_JumpSound = "jump";
    std::string m_LandSound = "land";
    platform::Ref<platform::Camera> m_Camera;
    NGMouseLook m_MouseLook;
    NGFOVKick m_FovKick;
    NGCurveControlledBob m_HeadBob;
    NGLerpControlledBob m_JumpBob;
    std::vector<FootstepSurface> surfaceList;
    FPSwimming m_FPSwimming;
    FPCrouch m_FPCrouch;
    FPTilts m_FPTilts;
    FPClimb m_FPClimb;
    FPGrab m_FPGrab;
    PickupWeapon m_PickUpWeapon;
    // Stops Update and FixedUpdate only; trigger and contact callbacks still act.
    bool lockMovement = false;
    float fpSpeed = 0;

    // Exact comparison works because GetInput copies fpSpeed straight from one of these two
    // fields. It tells which speed is selected, not whether the player moves: standing still
    // without sprint counts as walking, and so does crouching.
    bool IsWalking() const { return fpSpeed == m_WalkSpeed; }
    bool IsRunning() const { return fpSpeed == m_RunSpeed; }
    platform::Camera* Camera() const { return m_Camera.get(); }
    void SetCamera(platform::Camera* camera) { m_Camera = camera; }
    platform::CharacterController* FPCharacterController() const {
        return m_CharacterController.get();
    }
    bool LockMovement() const { return lockMovement; }
    void SetLockMovement(bool value) { lockMovement = value; }
    NGMouseLook& MouseLook() { return m_MouseLook; }
    std::vector<FootstepSurface>& SurfaceList() { return surfaceList; }
    platform::Vector3 MoveDir() const { return m_MoveDir; }
    bool Jumping() const { return m_Jumping; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const platform::ControllerColliderHit& hit) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    static void Reflect(platform::TypeBuilder<FPController>& t);

private:
    float GetInput();
    void ProgressStepCycle(float speed);
    void UpdateCameraPosition(float speed);
    void Land();
    void StartFovKick(bool up);
    float StepSpeedTerm(float speed) const {
        return speed * (m_IsWalking ? 1.0f : m_RunstepLenghten);
    }

    // The walk speed as configured, saved by Start.
    float wasWalkSpeed = 0;
    // A jump asked for but not yet performed; m_Jumping below means one is under way.
    bool m_Jump = false;
    platform::Vector2 m_Input;
    // Velocity in metres per second, not a unit direction. It persists between steps so that
    // gravity can accumulate in y.
    platform::Vector3 m_MoveDir;
    platform::Vector3 m_PushVelocity;
    platform::Ref<platform::CharacterController> m_CharacterController;
    platform::CollisionFlags m_CollisionFlags = platform::CollisionFlags::None;
    bool m_PreviouslyGrounded = false;
    platform::Vector3 m_OriginalCameraPosition;
    // A running total that only grows after Start; a footstep falls due when it passes m_NextStep.
    float m_StepCycle = 0;
    float m_NextStep = 0;
    bool m_Jumping = false;
    platform::Ref<platform::AudioSource> m_AudioSource;
    std::string m_ColliderMaterialName;
    platform::Ref<platform::Rigidbody> m_Rigidbody;
    bool m_started = false;
};

}  // namespace Kestrune
