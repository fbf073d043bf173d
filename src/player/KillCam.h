#pragma once

#include "platform/core/Ref.h"
#include "platform/data/RecordFields.h"
#include "platform/physics/CharacterController.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace Kestrune {

// The death camera: while the player is dead it replaces the first-person view, backs away
// from nearby obstacles and turns towards a look target, while the full-body model falls as a
// ragdoll.
class KillCam {
public:
    platform::Ref<platform::Transform> killCamera;
    float radius = 1;
    float minDistance = 0.5f;
    platform::Ref<platform::GameObject> playerModel;
    platform::Ref<platform::GameObject> _FPSBody;
    platform::Ref<platform::Transform> lookAt;
    platform::Ref<platform::CharacterController> characterController;
    platform::Ref<platform::Transform> playerCamera;

    virtual ~KillCam() = default;

    platform::Transform* Camera() const { return killCamera.get(); }
    float Radius() const { return radius; }
    platform::GameObject* PlayerModel() const { return playerModel.get(); }

    virtual void Init(platform::Transform* camera, platform::CharacterController* controller);
    // Every frame while dead.
    virtual void Play();
    virtual void Reset();
    virtual void DisableInterferingComponents();
    virtual void EnableRequiredComponents();
    void SetKinematic(bool value);

    static void Describe(platform::RecordFields<KillCam>& f) {
        f.Field("killCamera", &KillCam::killCamera)
            .Field("radius", &KillCam::radius)
            .Field("minDistance", &KillCam::minDistance)
            .Field("playerModel", &KillCam::playerModel)
            .Field("_FPSBody", &KillCam::_FPSBody)
            .Field("lookAt", &KillCam::lookAt);
    }
};

}  // namespace Kestrune
