/*
 * Gives the animation tests a running engine, a posed skeleton and short builders for controller
 * data. SetUp creates the bones, then a test calls Animate to attach an Animator, advances time
 * with Frames, and reads the bones through BoneNamed or the log through `warnings`. States and
 * clips are joined by name alone, so the strings given to ClipState and to the clip helpers have
 * to match. The builder functions are free functions and need no engine.
 */
#pragma once

// An engine with the animation system and a humanoid rig built in code: the object "Soldier"
// with hips, spine, chest, neck, head, eyes, legs and arms (metres, standing at the origin,
// facing +Z), plus helpers to make clips and controllers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace anim_test {

using namespace platform;

// For positions this is a tenth of a millimetre, since the rig is in metres.
inline constexpr float kTol = 1e-4f;

// Compares axis by axis, so the tolerance applies to each coordinate and not to the distance, and
// a failure shows which axis is off.
inline void ExpectNear(Vector3 a, Vector3 b, float tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A clip moving one bone's local position linearly from `from` to `to` over `length` s.
inline std::shared_ptr<AnimationClip> SlideClip(std::string name, std::string bone, Vector3 from,
                                                Vector3 to, float length = 1) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    // Only the first key list, the positions, is filled. With two keys a one-second slide from z =
    // 0 to z = 1 stands at 0.3 after 0.3 s.
    clip->tracks.push_back(BoneTrack{std::move(bone), {{0, from}, {length, to}}, {}, {}});
    return clip;
}

// A clip holding one bone at a local position.
inline std::shared_ptr<AnimationClip> HoldClip(std::string name, std::string bone, Vector3 at,
                                               float length = 1) {
    // Equal keys at both ends leave nothing to interpolate, so the bone stays put through the
    // whole length.
    return SlideClip(std::move(name), std::move(bone), at, at, length);
}

// Leaves the default values untouched; a test that needs another one sets it on the returned copy.
inline AnimatorParameter Param(std::string name, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    return p;
}

// Stores the clip's name, not the clip. A name that no added clip carries is allowed here and
// leads to the missing-clip warning at run time.
inline AnimatorState ClipState(std::string name, std::string clip) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    return s;
}

// With the default arguments the transition has no conditions and a blend time of 0.
inline AnimatorTransition To(int destination, std::vector<AnimatorCondition> conditions = {},
                             float duration = 0) {
    AnimatorTransition t;
    t.destination = destination;
    t.conditions = std::move(conditions);
    t.duration = duration;
    return t;
}

// Call Animate once in a test, after SetUp: each call adds another Animator to the same soldier.
// `system` and `soldier` are plain pointers to what the engine made, and the fixture never deletes
// them.
class HumanoidFixture : public ::testing::Test {
protected:
    std::vector<std::string> warnings;  // before the engine: its teardown may still log
    Engine engine;
    AnimationSystem* system = nullptr;
    GameObject* soldier = nullptr;

    void SetUp() override {
        engine.log().AddSink([this](LogLevel level, std::string_view text) {
            // Errors and infos are left out, so the size of `warnings` counts this one level.
            if (level == LogLevel::Warning)
                warnings.emplace_back(text);
        });
        engine.CreateEmptyScene("T");
        system = &engine.AddSubsystem<AnimationSystem>(engine);
        soldier = &engine.CreateObject("Soldier");
        // Each offset is relative to the parent, so heights add up: the head ends at 1 + 0.1 + 0.2
        // + 0.2 + 0.1 = 1.6 m.
        Transform* hips = Bone("Hips", &soldier->transform(), {0, 1, 0});
        Transform* spine = Bone("Spine", hips, {0, 0.1f, 0});
        Transform* chest = Bone("Chest", spine, {0, 0.2f, 0});
        Transform* neck = Bone("Neck", chest, {0, 0.2f, 0});
        Transform* head = Bone("Head", neck, {0, 0.1f, 0});
        Bone("LeftEye", head, {-0.03f, 0.05f, 0.08f});
        Bone("RightEye", head, {0.03f, 0.05f, 0.08f});
        // The sign mirrors the x offsets, with left at negative x. The legs drop 0.45 m twice from
        // the hips, so the feet rest at y = 0.1.
        for (float side : {-1.0f, 1.0f}) {
            const std::string s = side < 0 ? "Left" : "Right";
            Transform* upperLeg = Bone(s + "UpperLeg", hips, {0.1f * side, 0, 0});
            Transform* lowerLeg = Bone(s + "LowerLeg", upperLeg, {0, -0.45f, 0});
            Bone(s + "Foot", lowerLeg, {0, -0.45f, 0});
            Transform* upperArm = Bone(s + "UpperArm", chest, {0.2f * side, 0.15f, 0});
            Transform* lowerArm = Bone(s + "LowerArm", upperArm, {0.28f * side, 0, 0});
            Bone(s + "Hand", lowerArm, {0.25f * side, 0, 0});
        }
    }

    // The object's name matters as much as its place, since bones are looked up by it.
    Transform* Bone(const std::string& name, Transform* parent, Vector3 local) {
        GameObject& o = engine.CreateObject(name, parent);
        o.transform().SetLocalPosition(local);
        return &o.transform();
    }

    // Searches again on each call, so it follows changes to the hierarchy. Use it just for bones
    // that exist: the check records a missing one but does not end the test.
    Transform& BoneNamed(const std::string& name) {
        Transform* t = soldier->transform().Find(FindPath(soldier->transform(), name));
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }

    // Adds the animator with a one-layer controller of `states`, its clips and parameters.
    Animator& Animate(std::vector<AnimatorState> states,
                      std::vector<std::shared_ptr<AnimationClip>> clips,
                      std::vector<AnimatorParameter> parameters = {},
                      std::vector<AnimatorTransition> anyState = {}) {
        // Wraps the states in a single layer and hands over to the overload below, which tests
        // with several layers call directly.
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters = std::move(parameters);
        AnimatorLayer layer;
        layer.name = "Base";
        layer.states = std::move(states);
        layer.anyStateTransitions = std::move(anyState);
        controller->layers.push_back(std::move(layer));
        return Animate(controller, std::move(clips));
    }

    Animator& Animate(std::shared_ptr<AnimatorController> controller,
                      std::vector<std::shared_ptr<AnimationClip>> clips) {
        auto* animator = soldier->AddComponent<Animator>();
        // Clips go in before the controller, so that its states can find them by name from the
        // start. Adding one later makes the animator bind again, which some tests do on purpose.
        for (auto& c : clips)
            animator->AddClip(c);
        animator->SetController(std::move(controller));
        return *animator;
    }

    // At the default step, n frames advance a clip at normal speed by n tenths of a second.
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i)
            engine.Step(dt);
    }

private:
    // Searches depth first and returns the path below `from`, for instance "Hips/Spine/Chest/Neck"
    // for "Neck". An empty result means not found, and each level passes it up. `from` itself is
    // not compared, and the first match wins if a name occurs twice.
    static std::string FindPath(const Transform& from, const std::string& name) {
        for (Transform* child : from.children()) {
            if (child->gameObject().name() == name)
                return name;
            const std::string below = FindPath(*child, name);
            if (!below.empty())
                return child->gameObject().name() + "/" + below;
        }
        return {};
    }
};

}  // namespace anim_test
