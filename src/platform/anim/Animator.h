#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorLayerPlayback.h"
#include "platform/anim/AnimatorParameterValue.h"
#include "platform/anim/ClipBinding.h"
#include "platform/anim/HumanBodyBones.h"
#include "platform/anim/LookAtIK.h"
#include "platform/anim/Pose.h"
#include "platform/anim/PoseAccumulator.h"
#include "platform/anim/Skeleton.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class AnimationSystem;

// What a layer is playing, for game code that asks (GetCurrentAnimatorStateInfo).
struct AnimatorStateInfo {
    std::string_view name;     // the state's name; empty when nothing plays
    float normalizedTime = 0;  // loops counted: 1.5 = half into the second pass
    float length = 0;          // seconds of one pass at speed 1
    bool loop = false;
    bool IsName(std::string_view state) const { return name == state; }
};

// Plays a controller's state machines on the bones under its object.
//
// Each frame, in the engine's animation step (AnimationSystem, after Update and the routines,
// before LateUpdate), an enabled animator: advances every layer's state machine, samples and
// blends the clips into a pose, writes it to the bone transforms, fires the clips' events;
// then, with applyRootMotion, hands the clip's root motion to OnAnimatorMove of its object's
// components (the object itself does not move: a receiver moves it, e.g. with
// ApplyBuiltinRootMotion, or puts it where its navigation agent says); then calls
// OnAnimatorIK(layer) for each layer with an IK pass, where the components set the frame's
// IK goals and look-at, and solves them on the bones. Disabled, the animator leaves the bones
// as they are (a ragdoll takes over from the last pose).
//
// Bones are the descendants of the object (not under another animator), bound by name when
// the animator is first enabled or on Rebind. Clips are found by name among those given with
// AddClip. Parameters are set and read by name; a name the controller does not have, or a
// call of the wrong type, is reported once in the log and otherwise ignored (reads give 0).
// Float curves of the clips are readable with GetFloat under their names and drive a float
// parameter of the same name.
//
// Cost a frame: O(layers x (transitions + sampled tracks) + bones), plus the IK bones' world
// transforms; nothing when disabled.
class Animator : public Behaviour {
public:
    std::string controllerPath;  // the controller asset, resolved by the AnimationSystem
    bool applyRootMotion = false;
    float speed = 1;  // playback rate of every layer [Limit: >= 0]

    // --- set-up ----------------------------------------------------------------------------
    // Plays `controller` from the default states, parameters at their defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return m_controller.get(); }
    // Adds (or replaces, by name) a clip that states can name.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    // Collects the bones again and re-binds the clips (after the hierarchy changed).
    void Rebind();
    const Skeleton& skeleton() const { return m_skeleton; }
    Transform* GetBoneTransform(HumanBodyBones bone) const { return m_skeleton.Get(bone); }

    // --- parameters ------------------------------------------------------------------------
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;  // bools and triggers
    bool HasParameter(std::string_view name) const;

    // --- layers and states -----------------------------------------------------------------
    int layerCount() const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // [Limit: 0..1]; layer 0 stays at 1
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Jumps to a state (reported once when unknown).
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Cross-fades to a state over `duration` seconds.
    void CrossFade(std::string_view state, float duration, int layer = 0);

    // --- root motion (valid in OnAnimatorMove and after the animation step) ----------------
    Vector3 deltaPosition() const { return m_deltaPosition; }     // world, metres this frame
    Quaternion deltaRotation() const { return m_deltaRotation; }  // world, a turn about Y
    Vector3 velocity() const;                                     // metres per second
    // Moves the object by this frame's root motion.
    void ApplyBuiltinRootMotion();

    // --- IK (set in OnAnimatorIK; goals and weights last for the frame) --------------------
    void SetIKPosition(AvatarIKGoal goal, Vector3 worldPosition);
    void SetIKRotation(AvatarIKGoal goal, Quaternion worldRotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);  // [Limit: 0..1]
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);  // [Limit: 0..1]
    // Before a goal is set in the frame: the animated position / rotation of its bone.
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    // Weights [Limit: 0..1]: the whole look-at, the spine's, head's and eyes' shares, and the
    // clamp (0 = free, 1 = no turn, 0.5 = up to 90 degrees off the animation).
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1,
                         float eyesWeight = 0, float clampWeight = 0.5f);
    void SetLookAtPosition(Vector3 worldPosition);

    // --- the engine's animation step (AnimationSystem) -------------------------------------
    void Evaluate(float deltaTime);
    void RunRootMotionPass();
    void RunIKPass();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Animator>& t) {
        t.Field("controller", &Animator::controllerPath)
            .Field("applyRootMotion", &Animator::applyRootMotion)
            .Field("speed", &Animator::speed)
            .Method("SetTrigger", &Animator::SetTriggerByName)
            .Method("ResetTrigger", &Animator::ResetTriggerByName)
            .Method("Rebind", &Animator::Rebind);
    }

private:
    friend class AnimationSystem;

    struct BoundClip {
        std::shared_ptr<const AnimationClip> clip;
        ClipBinding binding;
    };
    // One clip to sample this frame: normalized times of this frame and the one before.
    struct ClipSample {
        int clip = -1;
        double from = 0;
        double to = 0;
        float weight = 0;
        bool loop = true;
        bool entered = false;
        bool firesEvents = true;
    };
    struct IKGoalState {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0;
        float rotationWeight = 0;
        bool positionSet = false;  // else the goal is where the animation put the bone
        bool rotationSet = false;
    };
    // The blend weights of one blend-tree state at the parameter values they were made for.
    struct TreeWeightCache {
        int layer = -1;
        int state = -1;
        float x = 0, y = 0;
        std::vector<float> weights;
    };
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void SetTriggerByName(std::string name) { SetTrigger(name); }
    void ResetTriggerByName(std::string name) { ResetTrigger(name); }

    void Bind();
    void Restart();
    // The parameter of that name and type, or -1 after reporting it (once).
    int Parameter(std::string_view name, AnimatorParameterType type, bool triggerToo) const;
    void Report(const std::string& key, const std::string& message) const;
    float StateLength(int layer, int state) const;
    const std::vector<float>& TreeWeights(int layer, int state) const;
    Transform* GoalBone(AvatarIKGoal goal) const;
    int ClipIndex(const std::string& clip) const;
    void CollectSamples(int layer, const StatePlayback& s, float weight,
                        std::vector<ClipSample>& out);
    void AddRootMotion(const ClipSample& s, Vector3& position, float& yaw, float& weight) const;
    void QueueEvents(const ClipSample& s);
    void DispatchEvents();
    void ApplyCurves();
    void WritePose();
    void SolveLimb(AvatarIKGoal goal);
    void ResetIKGoals();
    const IKGoalState& Goal(AvatarIKGoal goal) const { return m_goals[static_cast<size_t>(goal)]; }
    IKGoalState& Goal(AvatarIKGoal goal) { return m_goals[static_cast<size_t>(goal)]; }

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<std::shared_ptr<const AnimationClip>> m_clipSources;
    std::vector<AnimatorParameterValue> m_values;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> m_parameterIndex;
    std::vector<AnimatorLayerPlayback> m_layers;
    std::vector<float> m_layerWeights;
    // Per layer, per state: the bound clip of a clip state or of each blend-tree child.
    std::vector<std::vector<std::vector<int>>> m_stateClips;

    bool m_bound = false;
    Skeleton m_skeleton;
    std::vector<BoundClip> m_clips;
    std::vector<std::string> m_curveNames;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> m_curveIndex;
    std::vector<int> m_curveParameter;  // per curve slot: the float parameter it drives or -1
    Pose m_rest;
    Pose m_pose;
    PoseAccumulator m_accumulator;
    std::vector<ClipSample> m_samples;
    struct PendingEvent {
        std::shared_ptr<const AnimationClip> clip;  // keeps the event alive while it runs
        const AnimationEvent* event = nullptr;
    };
    std::vector<PendingEvent> m_events;
    mutable TreeWeightCache m_treeWeights;
    int m_rootBone = -1;

    Vector3 m_deltaPosition;
    Quaternion m_deltaRotation;
    float m_lastDeltaTime = 0;

    std::array<IKGoalState, kIKGoalCount> m_goals{};
    LookAtWeights m_lookAt;
    Vector3 m_lookAtPosition;
    // Each look-at bone's forward in its own space, taken at binding; the transforms are
    // looked up every pass, as bones may have been destroyed since.
    std::array<Vector3, kHumanBoneCount> m_lookForward{};
    std::array<const Transform*, kHumanBoneCount> m_lookForwardOf{};  // the bone it was taken on
    std::vector<LookAtBone> m_spine{2};
    LookAtBone m_head;
    std::vector<LookAtBone> m_eyes{2};
    void RefreshLookAtBones();

    AnimationSystem* m_system = nullptr;
    int m_systemIndex = -1;
    mutable std::unordered_set<std::string> m_reported;
};

}  // namespace platform
