#pragma once

#include <array>

#include "platform/anim/HumanBodyBones.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

class Animator;
class Rigidbody;

// A ragdoll on a humanoid model's bones, for a body that falls when it dies:
//
//   {"type": "ModelInstance", "model": "soldier"}, {"type": "ModelRagdoll", "mass": 70}
//
// When it wakes (after the ModelInstance before it has built the bones) it puts a capsule
// body on the hips, chest, head, upper and lower arms and legs, each sized along its bone to
// the next one and jointed to the body above it (a cone-twist joint at the bone's origin).
// The bodies start kinematic, following the animation. Once a caller makes them dynamic (the
// death camera's SetKinematic(false) on every body under the object), the next step turns the
// object's Animator off, so physics takes over from the last animated pose: no bone jumps.
// Kinematic again, the animator plays again. Bones keep the object's layer.
//
// A model without those bones (no humanoid skeleton) gets no bodies, after one message.
// Cost: 11 bodies and 10 joints in the physics world; a frame check of one flag.
class ModelRagdoll : public Behaviour {
public:
    float mass = 70;  // of the whole body, in kg, shared by the parts [Limit: > 0]

    // The body on a bone, or null (a bone without one, or before the bones exist).
    Rigidbody* Body(HumanBodyBones bone) const;
    bool built() const { return m_built; }

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    static void Reflect(TypeBuilder<ModelRagdoll>& t) { t.Field("mass", &ModelRagdoll::mass); }

private:
    void FollowBodies();
    struct RestPose {
        Vector3 position;
        Quaternion rotation;
    };
    std::array<Ref<Rigidbody>, kHumanBoneCount> m_bodies{};
    std::array<RestPose, kHumanBoneCount> m_rest{};  // bodied bones' local poses at Awake
    Ref<Rigidbody> m_hips;
    Ref<Animator> m_animator;
    bool m_built = false;
};

}  // namespace platform
