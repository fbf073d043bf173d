// Feeds arbitrary bytes to the model loader (.gltf text or .glb): every input must end in a
// model or in one DataError, never a crash, a leak or undefined behaviour. A model that loads
// has its skeleton built and each of its clips played for a few frames under an Animator, so
// whatever the loader accepts the animation runtime can take.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/data/DataError.h"
#include "platform/model/BuildModelSkeleton.h"
#include "platform/model/ModelLoader.h"

namespace {

void Play(const platform::Model& model) {
    platform::Engine engine;
    engine.CreateEmptyScene("Fuzz");
    engine.AddSubsystem<platform::AnimationSystem>(engine);
    platform::GameObject& body = engine.CreateObject("Body");
    platform::BuildModelSkeleton(engine, model.skin, body.transform());
    auto controller = std::make_shared<platform::AnimatorController>();
    platform::AnimatorLayer layer;
    layer.name = "Base";
    for (const auto& clip : model.clips) {
        platform::AnimatorState state;
        state.name = clip->name;
        state.clip = clip->name;
        layer.states.push_back(state);
    }
    controller->layers.push_back(layer);
    auto* animator = body.AddComponent<platform::Animator>();
    for (const auto& clip : model.clips)
        animator->AddClip(clip);
    animator->SetController(controller);
    for (const auto& clip : model.clips) {
        animator->Play(clip->name);
        for (int frame = 0; frame < 3; ++frame)
            engine.Step(0.1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const platform::Model model = platform::ModelLoader::LoadFromMemory(bytes, "fuzz.gltf");
        Play(model);
    } catch (const platform::DataError&) {
    }
    return 0;
}
