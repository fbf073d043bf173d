/*
 * Swaps the player's view between life and death. Play hides the first-person parts, shows the
 * death camera and model, then moves and turns that camera by one frame's worth; Reset undoes the
 * swap. Play repeats the swap on every call, so the switching steps must be harmless when already
 * done. References are tested before use, so a player lacking some of them still gets the rest.
 */
#include "player/KillCam.h"

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace Kestrune {

void KillCam::Init(platform::Transform* camera, platform::CharacterController* controller) {
    playerCamera = camera;
    characterController = controller;
}

void KillCam::Play() {
    DisableInterferingComponents();
    EnableRequiredComponents();
    if (!killCamera)
        return;
    platform::Transform& cam = *killCamera;
    platform::Engine& engine = cam.engine();
    const float dt = engine.time().deltaTime;
    // The position is read again for each collider, so pushes from several of them add up within
    // one frame.
    for (platform::Collider* c : platform::Physics::OverlapSphere(engine, cam.position(), radius)) {
        if (&c->transform() == &cam.root())
            continue;
        const platform::Vector3 objectPos = c->transform().position();
        if (platform::Vector3::Distance(cam.position(), objectPos) > minDistance) {
            // With the camera at x = 1 and the object at x = 0 this gives x = 3; the point only
            // sets a direction, since the step is capped at 5 units per second.
            const platform::Vector3 away = cam.position() + (cam.position() - objectPos) * 2.0f;
            cam.SetPosition(platform::Vector3::MoveTowards(cam.position(), away, 5 * dt));
        }
    }
    if (lookAt) {
        const platform::Quaternion target =
            platform::Quaternion::LookRotation(lookAt->position() - cam.position());
        // Turns by a share of the remaining angle, 4% for a 0.02 s frame, so the turn slows as it
        // nears the target.
        cam.SetRotation(platform::Quaternion::Slerp(cam.rotation(), target, 2 * dt));
    }
}

void KillCam::DisableInterferingComponents() {
    if (characterController)
        characterController->SetEnabled(false);
    if (_FPSBody)
        _FPSBody->SetActive(false);
    if (playerCamera)
        playerCamera->gameObject().SetActive(false);
    SetKinematic(false);
}

void KillCam::EnableRequiredComponents() {
    if (killCamera)
        killCamera->gameObject().SetActive(true);
    if (playerModel)
        playerModel->SetActive(true);
}

void KillCam::Reset() {
    if (killCamera)
        killCamera->gameObject().SetActive(false);
    SetKinematic(true);
    if (playerModel)
        playerModel->SetActive(false);
    if (characterController)
        characterController->SetEnabled(true);
    if (playerCamera)
        playerCamera->gameObject().SetActive(true);
    if (_FPSBody)
        _FPSBody->SetActive(true);
}

void KillCam::SetKinematic(bool value) {
    if (!playerModel)
        return;
    for (platform::Rigidbody* body :
         playerModel->GetComponentsInChildren<platform::Rigidbody>(true)) {
        // Play comes through here every frame, so only bodies whose state differs are written.
        if (body->isKinematic() != value)
            body->SetIsKinematic(value);
    }
}

}  // namespace Kestrune
