// A squad of animated soldiers, one frame per iteration: each soldier's animator runs a
// two-layer controller (a 2D locomotion blend tree on "Speed" and "Direction", an upper-body
// aim layer), samples and blends its clips, writes 20 bone transforms, hands root motion to
// OnAnimatorMove and solves foot IK from its "IK Left/Right Foot" curves and a look-at.
// Targets on one core: 40 soldiers <= 0.25 ms a frame, 100 <= 0.6 ms. "of_budget" is the
// frame time over the target (meets it below 1; the library prints it with an "s").
// The _Bare twin samples and blends the same clips at the same weights into the same bones
// in a plain loop (no state machine, parameters, callbacks or IK), so the ratio of the two
// rows is the animator's overhead. Both grow linearly with the number of soldiers.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/BlendTreeWeights.h"
#include "platform/anim/ClipBinding.h"
#include "platform/anim/PoseAccumulator.h"
#include "platform/core/Engine.h"

namespace {

using namespace platform;

constexpr const char* kBones[] = {
    "Hips",          "Spine",         "Chest",         "Neck",         "Head",
    "LeftEye",       "RightEye",      "LeftUpperLeg",  "LeftLowerLeg", "LeftFoot",
    "RightUpperLeg", "RightLowerLeg", "RightFoot",     "LeftUpperArm", "LeftLowerArm",
    "LeftHand",      "RightUpperArm", "RightLowerArm", "RightHand",    "Weapon"};

// A rig: parent name index for each bone of kBones (-1 = under the soldier).
constexpr int kParents[] = {-1, 0, 1, 2, 3, 4, 4, 0, 7, 8, 0, 10, 11, 2, 13, 14, 2, 16, 17, 18};

void BuildRig(Engine& engine, GameObject& soldier) {
    std::vector<Transform*> made;
    for (size_t i = 0; i < std::size(kBones); ++i) {
        Transform* parent = kParents[i] < 0 ? &soldier.transform() : made[size_t(kParents[i])];
        GameObject& bone = engine.CreateObject(kBones[i], parent);
        bone.transform().SetLocalPosition({0, 0.2f, 0});
        made.push_back(&bone.transform());
    }
}

// A one-second clip at 30 keys a second: every bone swings about X, the hips bob and move.
std::shared_ptr<AnimationClip> MakeClip(const std::string& name, float amplitude, bool upperOnly) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = 1;
    for (size_t b = upperOnly ? 1 : 0; b < std::size(kBones); ++b) {
        if (upperOnly && (b >= 7 && b <= 12))
            continue;
        BoneTrack track{kBones[b], {}, {}, {}};
        for (int k = 0; k <= 30; ++k) {
            const float t = static_cast<float>(k) / 30;
            const float swing = amplitude * std::sin(6.2831853f * t + static_cast<float>(b));
            track.rotations.push_back({t, Quaternion::Euler(swing, 0, 0)});
            if (b == 0)
                track.positions.push_back({t, {0, 1 + 0.02f * swing / 30, t}});
        }
        clip->tracks.push_back(std::move(track));
    }
    if (!upperOnly) {
        FloatCurve left{"IK Left Foot", {}}, right{"IK Right Foot", {}};
        for (int k = 0; k <= 10; ++k) {
            const float t = static_cast<float>(k) / 10;
            left.keys.push_back({t, 0.5f + 0.5f * std::sin(6.2831853f * t)});
            right.keys.push_back({t, 0.5f - 0.5f * std::sin(6.2831853f * t)});
        }
        clip->curves = {left, right};
    }
    return clip;
}

std::vector<std::shared_ptr<AnimationClip>> Clips() {
    return {MakeClip("idle", 3, false),
            MakeClip("walk", 20, false),
            MakeClip("run", 35, false),
            MakeClip("strafeLeft", 20, false),
            MakeClip("strafeRight", 20, false),
            MakeClip("walkBack", 20, false),
            MakeClip("aim", 5, true)};
}

std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>();
    for (const char* name : {"Speed", "Direction", "IK Left Foot", "IK Right Foot"})
        c->parameters.push_back({name, AnimatorParameterType::Float});
    c->parameters.push_back({"Fire", AnimatorParameterType::Trigger});
    AnimatorLayer base;
    base.name = "Base";
    AnimatorState move;
    move.name = "Move";
    move.blendTree.type = BlendTreeType::FreeformDirectional2D;
    move.blendTree.parameterX = 1;
    move.blendTree.parameterY = 0;
    move.blendTree.children = {{"idle", 0, {0, 0}, 1},        {"walk", 0, {0, 1}, 1},
                               {"run", 0, {0, 2}, 1},         {"strafeLeft", 0, {-1, 0}, 1},
                               {"strafeRight", 0, {1, 0}, 1}, {"walkBack", 0, {0, -1}, 1}};
    base.states.push_back(move);
    AnimatorLayer upper;
    upper.name = "Upper";
    upper.ikPass = false;
    AnimatorState aim;
    aim.name = "Aim";
    aim.clip = "aim";
    AnimatorTransition again;
    again.destination = 0;
    again.conditions = {{4, AnimatorConditionMode::If, 0}};
    again.duration = 0.1f;
    aim.transitions.push_back(again);
    upper.states.push_back(aim);
    c->layers = {base, upper};
    return c;
}

// Drives one soldier as its AI would: parameters in Update, the agent's position in the move
// pass, foot IK weights from the curves and the head toward a target in the IK pass.
class SoldierDriver : public Behaviour {
public:
    Animator* animator = nullptr;
    float phase = 0;
    void Update() override {
        phase += 0.01f;
        animator->SetFloat("Speed", 1.2f + std::sin(phase));
        animator->SetFloat("Direction", 0.6f * std::cos(phase * 0.7f));
        if (static_cast<int>(phase * 100) % 45 == 0)
            animator->SetTrigger("Fire");
    }
    void OnAnimatorMove() override { transform().SetPosition(transform().position() * 0.999f); }
    void OnAnimatorIK(int) override {
        const float left = animator->GetFloat("IK Left Foot");
        const float right = animator->GetFloat("IK Right Foot");
        animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, left);
        animator->SetIKRotationWeight(AvatarIKGoal::LeftFoot, left);
        animator->SetIKPositionWeight(AvatarIKGoal::RightFoot, right);
        animator->SetIKRotationWeight(AvatarIKGoal::RightFoot, right);
        animator->SetIKPosition(AvatarIKGoal::LeftFoot,
                                transform().position() + Vector3{-0.1f, 0.1f, 0.1f});
        animator->SetIKPosition(AvatarIKGoal::RightFoot,
                                transform().position() + Vector3{0.1f, 0.1f, -0.1f});
        animator->SetLookAtWeight(1, 0.2f, 1, 0, 0.5f);
        animator->SetLookAtPosition({5, 1.6f, 5});
    }
};

void SetBudget(benchmark::State& state, double targetSeconds) {
    state.counters["of_budget"] = benchmark::Counter(
        targetSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AnimatedSoldiers(benchmark::State& state) {
    Engine engine;
    engine.CreateEmptyScene("Bench");
    engine.AddSubsystem<AnimationSystem>(engine);
    const auto clips = Clips();
    const auto controller = Controller();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& soldier = engine.CreateObject("Soldier");
        soldier.transform().SetPosition({static_cast<float>(i), 0, 0});
        BuildRig(engine, soldier);
        auto* animator = soldier.AddComponent<Animator>();
        for (const auto& c : clips)
            animator->AddClip(c);
        animator->SetController(controller);
        animator->applyRootMotion = true;
        auto* driver = soldier.AddComponent<SoldierDriver>();
        driver->animator = animator;
        driver->phase = static_cast<float>(i);
    }
    engine.Step(1.0 / 60);
    for (auto _ : state)
        engine.Step(1.0 / 60);
    SetBudget(state, state.range(0) <= 40 ? 0.25e-3 : 0.6e-3);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AnimatedSoldiers)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same sampling and blending in a bare loop: fixed blend weights, one pose a soldier.
void BM_AnimatedSoldiers_Bare(benchmark::State& state) {
    Engine engine;
    engine.CreateEmptyScene("Bench");
    const auto clips = Clips();
    const auto controller = Controller();
    struct Soldier {
        Skeleton skeleton;
        std::vector<ClipBinding> bindings;
        Pose rest, pose;
        float phase = 0;
    };
    std::vector<Soldier> squad(static_cast<size_t>(state.range(0)));
    std::vector<std::string> curves;
    for (size_t i = 0; i < squad.size(); ++i) {
        GameObject& o = engine.CreateObject("Soldier");
        BuildRig(engine, o);
        Soldier& s = squad[i];
        s.skeleton.Build(o.transform());
        for (const auto& c : clips)
            s.bindings.push_back(BindClip(*c, s.skeleton, curves));
        s.rest.SetRest(s.skeleton, static_cast<int>(curves.size()));
        s.phase = static_cast<float>(i);
    }
    const BlendTree& tree = controller->layers[0].states[0].blendTree;
    std::vector<float> weights;
    PoseAccumulator acc;
    for (auto _ : state) {
        for (Soldier& s : squad) {
            s.phase += 0.01f;
            BlendTreeWeights(tree, 0.6f * std::cos(s.phase * 0.7f), 1.2f + std::sin(s.phase),
                             weights);
            const float t = s.phase - std::floor(s.phase);
            s.pose = s.rest;
            acc.Reset(s.rest);
            for (size_t c = 0; c < weights.size(); ++c)
                acc.Add(*clips[c], s.bindings[c], t, weights[c]);
            acc.MixInto(s.pose, 1);
            acc.Reset(s.rest);
            acc.Add(*clips[6], s.bindings[6], t, 1);
            acc.MixInto(s.pose, 1);
            for (size_t b = 0; b < s.pose.positions.size(); ++b) {
                Transform* bone = s.skeleton.bone(static_cast<int>(b)).transform.get();
                bone->SetLocalPosition(s.pose.positions[b]);
                bone->SetLocalRotation(s.pose.rotations[b]);
                bone->SetLocalScale(s.pose.scales[b]);
            }
        }
        benchmark::ClobberMemory();
    }
    SetBudget(state, state.range(0) <= 40 ? 0.25e-3 : 0.6e-3);
}
BENCHMARK(BM_AnimatedSoldiers_Bare)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
