/*
 * Drives the player in two rhythms. Update, once per frame, turns the view, records a jump request
 * and detects landing; FixedUpdate, once per physics step, reads the movement input, builds the
 * velocity m_MoveDir, moves the capsule and then advances footsteps and camera bob from the
 * resulting motion. The two meet in m_Jump, m_Jumping and m_MoveDir, which one writes and the
 * other reads. Trigger callbacks switch the ladder and water states that suspend the normal move.
 * Until Start has succeeded and set m_started, both loops return at once.
 */
#include "player/FPController.h"

#include "platform/core/Engine.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/FootstepsSoundSystem.h"
#include "player/InputManager.h"
#include "player/Marking.h"
#include "weapons/PlayerInventory.h"

namespace Kestrune {

namespace {
// Null while no InputManager is set as Instance, so callers test the result before using it.
const InputManager* Actions() {
    return InputManager::Instance.get();
}
}  // namespace

void FPController::Start() {
    // GetInput overwrites m_WalkSpeed with the crouch speed, so the configured value is kept here
    // to return to: 4 becomes 2 while crouched, then 4 again.
    wasWalkSpeed = m_WalkSpeed;
    m_CharacterController = GetComponent<platform::CharacterController>();
    m_AudioSource = GetComponent<platform::AudioSource>();
    m_Rigidbody = GetComponent<platform::Rigidbody>();
    // These two are dereferenced without a check in the update loops. The audio source and the
    // rigidbody may be absent and are tested at each use.
    if (!m_Camera || !m_CharacterController) {
        engine().log().Error("FPController on \"" + gameObject().name() +
                             "\" needs a camera (m_Camera) and a CharacterController");
        return;
    }
    // Taken before any bob moves the camera; UpdateCameraPosition measures its resting height from
    // this.
    m_OriginalCameraPosition = m_Camera->transform().localPosition();
    // A failed setup leaves m_started false, so the player neither looks around nor moves.
    if (!m_FovKick.Setup(m_Camera.get()))
        return;
    m_HeadBob.Setup(*m_Camera, m_StepInterval);
    // With both at 0, the first bit of movement already passes m_NextStep, so a footstep is due at
    // once rather than after a full interval.
    m_StepCycle = 0;
    m_NextStep = 0;
    m_Jumping = false;
    m_MouseLook.Init(transform(), m_Camera->transform());
    m_FPClimb.onLadder = false;
    m_FPClimb.useLadder = true;
    m_PickUpWeapon.Init(transform(), GetComponent<PlayerInventory>());
    // Set last, so that neither loop runs on a half-initialised player.
    m_started = true;
}

void FPController::Update() {
    if (lockMovement || !m_started)
        return;
    m_MouseLook.LookRotation(transform(), m_Camera->transform());
    m_FPGrab.Grabbing();
    m_FPCrouch.UpdateCrouch();
    m_FPTilts.UpdateTilts();
    m_FPSwimming.Swimming();
    m_PickUpWeapon.NotePickupPress();

    // A request stays until a grounded physics step performs it: pressed in the air, it
    // fires on landing.
    if (!m_Jump && !m_FPClimb.onLadder && !m_FPSwimming.isSwim && Actions())
        m_Jump = Actions()->JumpDown();

    const bool grounded = m_CharacterController->isGrounded();
    // Landing is the change from airborne to grounded since the last frame. m_PreviouslyGrounded
    // starts false, so the first grounded frame after spawning counts as a landing too.
    if (!m_PreviouslyGrounded && grounded && !m_FPCrouch.isCrouch && !m_FPSwimming.isSwim)
        Land();
    // Walking off an edge: the stick-to-ground speed is still in m_MoveDir.y (-10 by default).
    // Clearing it lets the fall start from rest. A jump is left out through m_Jumping, or its
    // upward speed would be lost.
    if (!grounded && !m_Jumping && m_PreviouslyGrounded && !m_FPClimb.onLadder)
        m_MoveDir.y = 0;
    // Stored only after both comparisons above, which need the previous frame's value.
    m_PreviouslyGrounded = grounded;

    if (m_FPClimb.onLadder) {
        StartFovKick(!m_IsWalking);
        // The body is kinematic on and off the ladder; only gravity differs between the two
        // branches.
        if (m_Rigidbody) {
            m_Rigidbody->SetUseGravity(false);
            m_Rigidbody->SetIsKinematic(true);
        }
        m_FPClimb.Climbing(m_ColliderMaterialName);
    } else if (m_Rigidbody) {
        m_Rigidbody->SetUseGravity(true);
        m_Rigidbody->SetIsKinematic(true);
    }
    // While a slider is assigned, its value replaces both sensitivities every frame, so values set
    // elsewhere do not last.
    if (m_MouseLook.AimSlider) {
        m_MouseLook.XSensitivity = m_MouseLook.AimSlider->value();
        m_MouseLook.YSensitivity = m_MouseLook.AimSlider->value();
    }
}

void FPController::Land() {
    StartCoroutine(m_JumpBob.DoBobCycle(engine()));
    if (m_AudioSource) {
        m_AudioSource->clip = m_LandSound;
        m_AudioSource->Play();
    }
    // Puts the next footstep half a unit of step cycle after the landing sound. With the cycle at
    // 12, it is due past 12.5.
    m_NextStep = m_StepCycle + 0.5f;
    m_MoveDir.y = 0;
    m_Jumping = false;
    engine().events().Emit({{"ev", "land"}});
}

void FPController::StartFovKick(bool up) {
    // Ends a kick still in progress, so that two do not drive the field of view at once. It stops
    // this component's other coroutines as well, including the bob started by Land.
    StopAllCoroutines();
    StartCoroutine(up ? m_FovKick.FOVKickUp() : m_FovKick.FOVKickDown());
}

// Returns the speed for this step and, on the way, refreshes m_Input, m_IsWalking, m_WalkSpeed and
// fpSpeed, which the rest of the step and the public queries read.
float FPController::GetInput() {
    const InputManager* input = Actions();
    const float horizontal = input ? input->Horizontal() : 0.0f;
    const float vertical = input ? input->Vertical() : 0.0f;
    const bool wasWalking = m_IsWalking;
    // Follows the sprint key alone. Strafing with sprint held gives m_IsWalking false although the
    // chosen speed is still the walk speed.
    m_IsWalking = !(input && input->Sprint());
    m_WalkSpeed = m_FPCrouch.isCrouch ? m_FPCrouch.speed : wasWalkSpeed;
    // Sprinting only straight forward (or standing), never sideways, backwards, crouched or
    // while aiming.
    const bool sprints = horizontal == 0 && !m_IsWalking && vertical >= 0 && !m_FPCrouch.isCrouch &&
                         !(input && input->Sight());
    const float speed = sprints ? m_RunSpeed : m_WalkSpeed;
    m_Input = platform::Vector2{horizontal, vertical};
    fpSpeed = speed;
    // Keeps diagonals from being longer than straight input: (1, 1) becomes about (0.71, 0.71).
    if (m_Input.sqrMagnitude() > 1)
        m_Input = m_Input.normalized();
    // Kicks only when the sprint state flips while the capsule is moving; pressing sprint at a
    // standstill leaves the view alone.
    if (m_IsWalking != wasWalking && m_UseFovKick &&
        m_CharacterController->velocity().sqrMagnitude() > 0) {
        StartFovKick(!m_IsWalking);
    }
    return speed;
}

void FPController::FixedUpdate() {
    if (lockMovement || !m_started)
        return;
    m_PickUpWeapon.Handler();
    // Must come before the move, which uses the m_Input and m_IsWalking set in here.
    const float speed = GetInput();
    const float dt = engine().time().fixedDeltaTime;
    if (!m_FPClimb.onLadder && !m_FPSwimming.isSwim) {
        platform::Vector3 desired =
            transform().forward() * m_Input.y + transform().right() * m_Input.x;
        platform::RaycastHit hit;
        platform::Vector3 normal;
        // Finds the slope underfoot, so that the wish direction can be laid along it.
        if (platform::Physics::SphereCast(
                engine(), transform().position(), m_CharacterController->radius(),
                platform::Vector3::Down(), hit, m_CharacterController->height() / 2,
                platform::kAllLayers, platform::QueryTriggerInteraction::Ignore,
                m_CharacterController.get())) {
            normal = hit.normal;
        }
        desired = platform::Vector3::ProjectOnPlane(desired, normal).normalized();
        // Only the horizontal part of the slope direction is used, so steep ground slows the walk:
        // heading straight up 45 degrees at speed 4 gives about 2.8. This also runs in the air, so
        // the player can steer while falling.
        m_MoveDir.x = desired.x * speed;
        m_MoveDir.z = desired.z * speed;
        if (m_CharacterController->isGrounded()) {
            // A constant downward speed holds the capsule against the ground on slopes and steps;
            // without it, isGrounded would flicker. A jump replaces it below.
            m_MoveDir.y = -m_StickToGroundForce;
            if (m_Jump) {
                m_MoveDir.y = m_JumpSpeed;
                if (m_AudioSource) {
                    m_AudioSource->clip = m_JumpSound;
                    m_AudioSource->Play();
                }
                // Consumes the request, so one press gives one jump.
                m_Jump = false;
                m_Jumping = true;
                engine().events().Emit({{"ev", "jump"}});
            }
        } else {
            platform::PhysicsWorld* world = engine().GetSubsystem<platform::PhysicsWorld>();
            const platform::Vector3 gravity =
                world ? world->gravity() : platform::Vector3{0, -9.81f, 0};
            // Fall speed builds up over the steps. At gravity -9.81, multiplier 1 and a 0.02 s
            // step, each step takes off about 0.2, so a jump begun at 4.8 peaks after roughly half
            // a second.
            m_MoveDir = m_MoveDir + gravity * m_GravityMultiplier * dt;
        }
        // A capsule blocked by what it touches has no velocity left to push with; it pushes
        // with the walk it asks for.
        m_PushVelocity = platform::Vector3{m_MoveDir.x, 0, m_MoveDir.z};
        // m_MoveDir is a velocity, so it is scaled to this step's distance. m_PushVelocity has to
        // be set before this call because the contact callback reads it.
        m_CollisionFlags = m_CharacterController->Move(m_MoveDir * dt);
        ProgressStepCycle(speed);
    }
    UpdateCameraPosition(speed);
}

// The cycle grows by actual speed plus the speed term. Walking at 4 adds 8 per second, a step
// every 0.625 s at interval 5; running at 7 adds 7 + 4.9, a step about every 0.42 s.
void FPController::ProgressStepCycle(float speed) {
    const platform::Vector3 velocity = m_CharacterController->velocity();
    const float dt = engine().time().fixedDeltaTime;
    // Needs both motion and input: pushing against a wall or being carried along makes no steps.
    if (velocity.sqrMagnitude() > 0 && (m_Input.x != 0 || m_Input.y != 0)) {
        m_StepCycle += (velocity.magnitude() + StepSpeedTerm(speed)) * dt;
    }
    if (!(m_StepCycle > m_NextStep))
        return;
    // Moves on even when airborne, so steps that fell due in the air are not played later.
    m_NextStep = m_StepCycle + m_StepInterval;
    if (m_CharacterController->isGrounded() && m_AudioSource) {
        FootstepsSoundSystem::Play(surfaceList, transform(), *m_AudioSource);
    }
}

void FPController::UpdateCameraPosition(float speed) {
    if (!m_UseHeadBob)
        return;
    platform::Transform& camera = m_Camera->transform();
    const platform::Vector3 velocity = m_CharacterController->velocity();
    if (velocity.magnitude() > 0 && m_CharacterController->isGrounded()) {
        platform::Vector3 p = m_HeadBob.DoHeadBob(velocity.magnitude() + StepSpeedTerm(speed),
                                                  engine().time().fixedDeltaTime);
        p.y -= m_JumpBob.Offset();
        camera.SetLocalPosition(p);
    } else {
        platform::Vector3 p = camera.localPosition();
        // Starts from the stored height, not the current one, so the bob offset does not add up
        // from step to step. x and z stay where the head bob left them.
        p.y = m_OriginalCameraPosition.y - m_JumpBob.Offset();
        camera.SetLocalPosition(p);
    }
}

void FPController::OnControllerColliderHit(const platform::ControllerColliderHit& hit) {
    // The flags of the move that made this contact (the capsule reports after its move).
    if (m_CharacterController->collisionFlags() == platform::CollisionFlags::Below)
        return;  // only stood on it
    platform::Rigidbody* body = hit.rigidbody;
    if (body == nullptr || body->isKinematic())
        return;
    // A tenth of the requested walk, so 0.4 at speed 4, with no vertical part. Applied at the
    // contact point, it can also spin the body.
    body->AddForceAtPosition(m_PushVelocity * 0.1f, hit.point, platform::ForceMode::Impulse);
}

void FPController::OnTriggerStay(platform::Collider& other) {
    // Repeats while the player overlaps the ladder. Clearing useLadder therefore keeps the player
    // off it until OnTriggerExit sets it again.
    if (other.CompareTag("Ladder") && m_FPClimb.useLadder)
        m_FPClimb.onLadder = true;
    if (auto* first = other.gameObject().GetComponent<platform::Collider>()) {
        if (first->sharedMaterial)
            m_ColliderMaterialName = first->sharedMaterial->name;
    } else {
        m_ColliderMaterialName.clear();
    }
}

void FPController::OnTriggerExit(platform::Collider& other) {
    if (auto* mark = other.gameObject().GetComponent<Marking>();
        mark && mark->CompareMark(MarkItem::Water)) {
        m_FPSwimming.isSwim = false;
    }
    if (other.CompareTag("Ladder")) {
        // The next Update turns gravity back on and the next physics step resumes the normal move.
        m_FPClimb.onLadder = false;
        m_FPClimb.useLadder = true;
    }
}

// Binds fields to names for the type builder. m_IsWalking and fpSpeed are public but not listed;
// GetInput recomputes them each step.
void FPController::Reflect(platform::TypeBuilder<FPController>& t) {
    t.Field("m_WalkSpeed", &FPController::m_WalkSpeed)
        .Field("m_RunSpeed", &FPController::m_RunSpeed)
        .Field("m_RunstepLenghten", &FPController::m_RunstepLenghten)
        .Field("m_JumpSpeed", &FPController::m_JumpSpeed)
        .Field("m_StickToGroundForce", &FPController::m_StickToGroundForce)
        .Field("m_GravityMultiplier", &FPController::m_GravityMultiplier)
        .Field("m_UseFovKick", &FPController::m_UseFovKick)
        .Field("m_UseHeadBob", &FPController::m_UseHeadBob)
        .Field("m_StepInterval", &FPController::m_StepInterval)
        .Field("m_JumpSound", &FPController::m_JumpSound)
        .Field("m_LandSound", &FPController::m_LandSound)
        .Field("m_Camera", &FPController::m_Camera)
        .Field("m_MouseLook", &FPController::m_MouseLook)
        .Field("m_FovKick", &FPController::m_FovKick)
        .Field("m_HeadBob", &FPController::m_HeadBob)
        .Field("m_JumpBob", &FPController::m_JumpBob)
        .Field("surfaceList", &FPController::surfaceList)
        .Field("m_FPSwimming", &FPController::m_FPSwimming)
        .Field("m_FPCrouch", &FPController::m_FPCrouch)
        .Field("m_FPTilts", &FPController::m_FPTilts)
        .Field("m_FPClimb", &FPController::m_FPClimb)
        .Field("m_FPGrab", &FPController::m_FPGrab)
        .Field("m_PickUpWeapon", &FPController::m_PickUpWeapon)
        .Field("lockMovement", &FPController::lockMovement);
}

}  // namespace Kestrune
