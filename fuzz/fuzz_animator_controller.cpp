// Feeds arbitrary bytes to the animator controller reader: every input must end in a
// controller or in one DataError, never a crash, a leak or undefined behaviour. A controller
// that reads is then played for a few frames on a small rig, with clips for the names it
// uses and its parameters stirred, so whatever the reader accepts the animator can run.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerFromJson.h"
#include "platform/core/Engine.h"
#include "platform/data/DataError.h"

namespace {

std::shared_ptr<platform::AnimationClip> ClipNamed(const std::string& name) {
    auto clip = std::make_shared<platform::AnimationClip>();
    clip->name = name;
    clip->length = 0.5f;
    clip->tracks.push_back({"Hips", {{0, {0, 1, 0}}, {0.5f, {0, 1, 1}}}, {}, {}});
    clip->curves.push_back({"IK Left Foot", {{0, 0}, {0.5f, 1}}});
    clip->events.push_back({0.25f, "Nothing", {}});
    return clip;
}

void Play(const platform::AnimatorController& read) {
    platform::Engine engine;
    engine.CreateEmptyScene("Fuzz");
    engine.AddSubsystem<platform::AnimationSystem>(engine);
    platform::GameObject& body = engine.CreateObject("Body");
    platform::GameObject& hips = engine.CreateObject("Hips", &body.transform());
    engine.CreateObject("LeftUpperLeg", &hips.transform());
    auto* animator = body.AddComponent<platform::Animator>();
    auto controller = std::make_shared<platform::AnimatorController>(read);
    for (const auto& layer : controller->layers) {
        for (const auto& state : layer.states) {
            if (!state.clip.empty())
                animator->AddClip(ClipNamed(state.clip));
            for (const auto& child : state.blendTree.children)
                animator->AddClip(ClipNamed(child.clip));
        }
    }
    animator->applyRootMotion = true;
    animator->SetController(controller);
    for (int frame = 0; frame < 6; ++frame) {
        for (const auto& p : controller->parameters) {
            switch (p.type) {
                case platform::AnimatorParameterType::Float:
                    animator->SetFloat(p.name, static_cast<float>(frame) - 2.5f);
                    break;
                case platform::AnimatorParameterType::Int:
                    animator->SetInteger(p.name, frame - 3);
                    break;
                case platform::AnimatorParameterType::Bool:
                    animator->SetBool(p.name, frame % 2 == 0);
                    break;
                case platform::AnimatorParameterType::Trigger:
                    animator->SetTrigger(p.name);
                    break;
            }
        }
        engine.Step(frame == 3 ? 0.3 : 1.0 / 30.0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded())
        return 0;
    try {
        Play(platform::AnimatorControllerFromJson(doc, "fuzz.json"));
    } catch (const platform::DataError&) {
    }
    return 0;
}
