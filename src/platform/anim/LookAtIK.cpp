#include "platform/anim/LookAtIK.h"

#include <cmath>

#include "platform/anim/BoneWorld.h"

namespace platform {

namespace {

// Turns the bone toward target by `share` of the angle, never beyond `limit` degrees.
void Turn(const LookAtBone& b, Vector3 target, float share, float limit) {
    if (b.bone == nullptr || !(share > 0))
        return;
    const BoneWorld parent = BoneWorld::Of(b.bone->parent());
    const BoneWorld world = parent.Child(*b.bone);
    const Vector3 look = world.rotation * b.localForward;
    const Vector3 toTarget = target - world.position;
    const float angle = Vector3::Angle(look, toTarget);
    if (angle < 1e-4f || toTarget.sqrMagnitude() < 1e-8f)
        return;
    const float turn = std::min(angle, limit) * Mathf::Clamp01(share) / angle;
    const Quaternion full = Quaternion::FromToRotation(look, toTarget);
    const Quaternion part = Quaternion::SlerpUnclamped(Quaternion::Identity(), full, turn);
    b.bone->SetLocalRotation(Conjugate(parent.rotation) * part * world.rotation);
}

}  // namespace

void SolveLookAt(const std::vector<LookAtBone>& spine, const LookAtBone& head,
                 const std::vector<LookAtBone>& eyes, Vector3 target, const LookAtWeights& w) {
    const float weight = Mathf::Clamp01(w.weight);
    if (!(weight > 0))
        return;
    const float limit = 180.0f * (1 - Mathf::Clamp01(w.clamp));
    if (!(limit > 0))
        return;
    int spineCount = 0;
    for (const LookAtBone& b : spine)
        spineCount += b.bone != nullptr ? 1 : 0;
    if (spineCount > 0) {
        // Each of n spine bones turns the same fraction f of what is left, so that together
        // they turn `body` of the way: 1 - (1 - f)^n = body.
        const float body = Mathf::Clamp01(w.body) * weight;
        const float each = 1 - std::pow(1 - body, 1.0f / static_cast<float>(spineCount));
        for (const LookAtBone& b : spine)
            Turn(b, target, each, limit);
    }
    Turn(head, target, Mathf::Clamp01(w.head) * weight, limit);
    for (const LookAtBone& e : eyes)
        Turn(e, target, Mathf::Clamp01(w.eyes) * weight, limit);
}

}  // namespace platform
