/*
 * Builds a model's bones, renderer and animation on one object in a single pass through Awake,
 * which hands over to Animate when the skin has joints. Awake leaves early when the library has no
 * mesh for the name, and m_shown then stays false, which HeldModel tests.
 */
#include "platform/modelscene/ModelInstance.h"

#include <memory>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/model/BuildModelSkeleton.h"
#include "platform/modelscene/ModelLibrary.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace platform {

namespace {

// A controller of one looping state playing `clip`.
std::shared_ptr<const AnimatorController> LoopOf(const std::string& clip, float speed) {
    // The state takes the clip's name, so the caller can pass that same name to Animator::Play.
    auto controller = std::make_shared<AnimatorController>();
    AnimatorLayer layer;
    layer.name = "Base";
    AnimatorState state;
    state.name = clip;
    state.clip = clip;
    state.speed = speed;
    layer.states.push_back(state);
    controller->layers.push_back(layer);
    return controller;
}

}  // namespace

void ModelInstance::Awake() {
    ModelLibrary* library = engine().GetSubsystem<ModelLibrary>();
    if (library == nullptr) {
        engine().log().Error("ModelInstance on \"" + gameObject().name() +
                             "\": this engine has no model library");
        return;
    }
    const std::shared_ptr<const LoadedModel> loaded = library->Get(model);
    if (!loaded || !loaded->mesh)
        return;
    // The order must match the mesh's inverse binds: the skin's joints first, then this object as
    // the extra root joint. With 20 joints the object is bone 20, the index SkinnedMeshFromModel
    // gives to unskinned vertices.
    std::vector<Transform*> bones = BuildModelSkeleton(engine(), loaded->model.skin, transform());
    if (loaded->rootJoint)
        bones.push_back(&transform());
    auto* renderer = gameObject().AddComponent<SkinnedMeshRenderer>();
    renderer->castShadows = castShadows;
    renderer->SetMesh(loaded->mesh, bones);
    if (!loaded->model.skin.joints.empty())
        Animate(*loaded);
    m_shown = true;
}

void ModelInstance::Animate(const LoadedModel& loaded) {
    Animator* animator = GetComponent<Animator>();
    if (animator == nullptr)
        animator = gameObject().AddComponent<Animator>();
    for (const auto& c : loaded.model.clips)
        animator->AddClip(c);
    // An Animator that was already on the object may have bound before the bones existed, so it
    // binds again now that bones and clips are in place.
    animator->Rebind();
    // A named controller wins: clip, clipSpeed and clipOffset are not read in that case.
    if (!controller.empty()) {
        if (auto* system = engine().GetSubsystem<AnimationSystem>())
            animator->SetController(system->LoadController(controller));
        return;
    }
    if (animator->controller() != nullptr || loaded.model.clips.empty())
        return;  // scene data gave the animator its own controller
    const std::string name = clip.empty() ? loaded.model.clips.front()->name : clip;
    if (loaded.model.Clip(name) == nullptr) {
        engine().log().Error("ModelInstance on \"" + gameObject().name() + "\": model \"" + model +
                             "\" has no clip \"" + name + "\"");
        return;
    }
    animator->SetController(LoopOf(name, clipSpeed));
    // Layer 0 is the one layer LoopOf makes. An offset of 0.25 starts a quarter of the way into
    // the clip.
    if (clipOffset != 0)
        animator->Play(name, 0, clipOffset);
}

}  // namespace platform
