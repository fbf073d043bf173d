#pragma once

#include <cstdint>

#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "platform/data/RecordFields.h"

namespace Kestrune {

// Foot and head IK for a humanoid animator, run by its owner in the animator's IK pass. The
// foot weights follow the clips' "IK Left Foot" / "IK Right Foot" curves (1 while a foot is
// planted); a planted foot is put on the ground found below its pivot (offsetY above it,
// turned to the slope), so it stands on uneven ground. The head turns toward lookTarget.
class InverseKinematics {
public:
    // Heights the ground is probed from, straight down above each animated foot. May be empty: that
    // foot keeps its animated place.
    platform::Ref<platform::Transform> leftFootPivot;
    platform::Ref<platform::Transform> rightFootPivot;
    // Height of a placed foot's bone above the ground, metres.
    float offsetY = 0.08f;
    platform::Ref<platform::Transform> lookTarget;
    // Look-at weights [Limit: 0..1]: overall, body, head, eyes, clamp.
    float upperBodyIKWeight = 1;
    float bodyIKWeight = 0.2f;
    float headIKWeight = 0.8f;
    float eyesIKWeight = 1;
    float clampWeight = 0.5f;
    bool active = true;
    bool footIKActive = true;
    bool headIKActive = true;

    virtual ~InverseKinematics() = default;

    platform::Transform* LookTarget() const { return lookTarget.get(); }
    void SetLookTarget(platform::Transform* value) { lookTarget = value; }
    void UpdateTarget(platform::Transform* target) { lookTarget = target; }
    bool Active() const { return active; }
    void SetActive(bool value) { active = value; }
    bool FootIKActive() const { return footIKActive; }
    void SetFootIKActive(bool value) { footIKActive = value; }
    bool HeadIKActive() const { return headIKActive; }
    void SetHeadIKActive(bool value) { headIKActive = value; }
    float LeftFootWeight() const { return leftFootWeight; }
    float RightFootWeight() const { return rightFootWeight; }
    platform::Transform* LeftFoot() const { return leftFoot.get(); }
    platform::Transform* RightFoot() const { return rightFoot.get(); }
    uint32_t IgnoreLayer() const { return ignoreLayer; }

    // Takes the animator and its foot bones; the ground probe leaves out the layers named
    // "Player" and "Ragdoll" (bodies, never ground).
    void Init(platform::Animator* animator);
    // The foot weights from the curves, and the foot goals on the ground.
    virtual void FootIK();
    // The look-at weights and lookTarget's position.
    virtual void HeadIK();

    static void Describe(platform::RecordFields<InverseKinematics>& f) {
        f.Field("leftFootPivot", &InverseKinematics::leftFootPivot)
            .Field("rightFootPivot", &InverseKinematics::rightFootPivot)
            .Field("offsetY", &InverseKinematics::offsetY)
            .Field("lookTarget", &InverseKinematics::lookTarget)
            .Field("upperBodyIKWeight", &InverseKinematics::upperBodyIKWeight)
            .Field("bodyIKWeight", &InverseKinematics::bodyIKWeight)
            .Field("headIKWeight", &InverseKinematics::headIKWeight)
            .Field("eyesIKWeight", &InverseKinematics::eyesIKWeight)
            .Field("clampWeight", &InverseKinematics::clampWeight)
            .Field("active", &InverseKinematics::active)
            .Field("footIKActive", &InverseKinematics::footIKActive)
            .Field("headIKActive", &InverseKinematics::headIKActive);
    }

private:
    // Puts one foot's goal on the ground under its pivot; no ground within reach: unchanged.
    void PlaceFoot(int goal, const platform::Transform* pivot);

    platform::Ref<platform::Animator> animator;
    float leftFootWeight = 0;
    float rightFootWeight = 0;
    platform::Ref<platform::Transform> leftFoot;
    platform::Ref<platform::Transform> rightFoot;
    uint32_t ignoreLayer = 0;
};

}  // namespace Kestrune
