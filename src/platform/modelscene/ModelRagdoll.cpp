/*
 * Puts a body on each bone listed in kParts and switches the Animator to suit the state of those
 * bodies. Awake first checks that all the bones exist, then adds capsule, body and joint part by
 * part and records each bone's local pose. From then on FollowBodies reads one flag, whether the
 * hips are kinematic, and enables or disables the Animator to match. OnDisable puts the recorded
 * poses back.
 */
#include "platform/modelscene/ModelRagdoll.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

using B = HumanBodyBones;

// A body of the ragdoll: on `bone`, reaching to `end` (or `length` along the bone's up when
// it has no end bone), jointed to `parent`'s body.
struct Part {
    B bone;
    B parent;  // Count: the root body
    B end;     // Count: none
    float radius;
    // Read only when `end` is Count, as for the head.
    float length;
    // Fraction of ModelRagdoll::mass: at 70 kg the hips' 0.20 gives 14 kg.
    float massShare;
    float swing;  // the joint's cone half-angle, degrees: knees and elbows bend far
};

constexpr B kNone = B::Count;
// A parent must stand above its children, because Awake walks the table once and connects each
// joint to a body it has already made.
constexpr Part kParts[] = {
    {B::Hips, kNone, B::Spine, 0.14f, 0, 0.20f, 0},
    {B::Chest, B::Hips, B::Neck, 0.16f, 0, 0.26f, 30},
    {B::Head, B::Chest, kNone, 0.11f, 0.22f, 0.08f, 40},
    {B::LeftUpperArm, B::Chest, B::LeftLowerArm, 0.06f, 0, 0.035f, 70},
    {B::LeftLowerArm, B::LeftUpperArm, B::LeftHand, 0.05f, 0, 0.025f, 90},
    {B::RightUpperArm, B::Chest, B::RightLowerArm, 0.06f, 0, 0.035f, 70},
    {B::RightLowerArm, B::RightUpperArm, B::RightHand, 0.05f, 0, 0.025f, 90},
    {B::LeftUpperLeg, B::Hips, B::LeftLowerLeg, 0.08f, 0, 0.10f, 60},
    {B::LeftLowerLeg, B::LeftUpperLeg, B::LeftFoot, 0.065f, 0, 0.06f, 90},
    {B::RightUpperLeg, B::Hips, B::RightLowerLeg, 0.08f, 0, 0.10f, 60},
    {B::RightLowerLeg, B::RightUpperLeg, B::RightFoot, 0.065f, 0, 0.06f, 90},
};

// The axis (0 X, 1 Y, 2 Z) a local offset mostly runs along.
int MainAxis(Vector3 v) {
    // The sign does not matter, and ties go to X, then Y: {0.02, -0.4, 0.05} gives 1, a zero
    // vector 0.
    const float x = std::fabs(v.x), y = std::fabs(v.y), z = std::fabs(v.z);
    return (x >= y && x >= z) ? 0 : (y >= z ? 1 : 2);
}

}  // namespace

Rigidbody* ModelRagdoll::Body(HumanBodyBones bone) const {
    const auto i = static_cast<size_t>(bone);
    return i < m_bodies.size() ? m_bodies[i].get() : nullptr;
}

void ModelRagdoll::Awake() {
    Animator* animator = GetComponent<Animator>();
    const Skeleton* skeleton = animator != nullptr ? &animator->skeleton() : nullptr;
    // This pass checks every bone before anything is added, so a model gets all the bodies or
    // none. With no Animator at all it stops at the first part and the message names the hips.
    for (const Part& p : kParts) {
        if (skeleton == nullptr || skeleton->Get(p.bone) == nullptr ||
            (p.end != kNone && skeleton->Get(p.end) == nullptr)) {
            engine().log().Error("ModelRagdoll on \"" + gameObject().name() +
                                 "\": no humanoid bone \"" + std::string(HumanBoneName(p.bone)) +
                                 "\" (a ModelInstance of a humanoid model must come first)");
            return;
        }
    }
    m_animator = animator;
    for (const Part& p : kParts) {
        Transform& bone = *skeleton->Get(p.bone);
        bone.gameObject().SetLayer(gameObject().layer());
        // Measured in the bone's own space, the space in which the capsule's centre and the
        // joint's axis are set.
        const Vector3 reach = p.end != kNone
                                  ? bone.InverseTransformPoint(skeleton->Get(p.end)->position())
                                  : Vector3{0, p.length, 0};
        const float length = reach.magnitude();
        auto* capsule = bone.gameObject().AddComponent<CapsuleCollider>();
        capsule->SetDirection(MainAxis(reach));
        capsule->SetRadius(p.radius);
        // The height takes in both round caps, so their centres lie on the two ends of the bone.
        // For the head, 0.22 + 2 * 0.11 = 0.44, centred 0.11 up the bone.
        capsule->SetHeight(length + 2 * p.radius);
        capsule->SetCenter(reach * 0.5f);
        auto* body = bone.gameObject().AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        // The floor of 0.01 keeps every body's mass above zero when `mass` is zero or negative.
        body->SetMass(std::max(mass, 0.01f) * p.massShare);
        m_bodies[static_cast<size_t>(p.bone)] = body;
        m_rest[static_cast<size_t>(p.bone)] = {bone.localPosition(), bone.localRotation()};
        if (p.parent != kNone) {
            auto* joint = bone.gameObject().AddComponent<CharacterJoint>();
            joint->connectedBody = Body(p.parent);
            // An end bone that sits on this one gives no direction, so the twist axis falls back
            // to up.
            joint->axis = length > 1e-4f ? reach : Vector3::Up();
            joint->lowTwistLimit = -20;
            joint->highTwistLimit = 20;
            joint->swing1Limit = joint->swing2Limit = p.swing;
        }
    }
    // The hips stand for the whole ragdoll in FollowBodies, so a caller that frees the bodies must
    // free this one too.
    m_hips = Body(B::Hips);
    m_built = true;
}

// Returns each bodied bone to its local pose from Awake, undoing what a fall left behind. If Awake
// stopped early, all entries are null and nothing happens.
void ModelRagdoll::OnDisable() {
    for (size_t b = 0; b < m_bodies.size(); ++b)
        if (Rigidbody* body = m_bodies[b].get()) {
            body->transform().SetLocalPosition(m_rest[b].position);
            body->transform().SetLocalRotation(m_rest[b].rotation);
        }
}

void ModelRagdoll::Update() {
    FollowBodies();
}

// Checked in the physics step as well as in Update, so the Animator is switched by whichever comes
// first after the bodies change.
void ModelRagdoll::FixedUpdate() {
    FollowBodies();
}

// Physics owns the pose while the bodies are dynamic; the animation owns it otherwise.
void ModelRagdoll::FollowBodies() {
    if (!m_hips || !m_animator)
        return;
    const bool animated = m_hips->isKinematic();
    // Called only on a change. An Animator disabled elsewhere while the hips are kinematic is
    // enabled again here at the next step.
    if (m_animator->enabled() != animated)
        m_animator->SetEnabled(animated);
}

}  // namespace platform
