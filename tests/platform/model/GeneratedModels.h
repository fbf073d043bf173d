#pragma once

// The models the build writes (tools/make_models.py) and the controller assets made for them
// (assets/data/animators/), loaded once per test binary and shared by the suites.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerFromJson.h"
#include "platform/core/Engine.h"
#include "platform/data/JsonFile.h"
#include "platform/model/BuildModelSkeleton.h"
#include "platform/model/ModelLoader.h"

namespace generated {

inline std::filesystem::path ModelDir() {
    return VANTAGE_MODEL_DIR;
}

// The model at `file` (relative to the model folder), loaded on first use.
inline const platform::Model& LoadModel(const std::string& file) {
    static std::map<std::string, std::unique_ptr<platform::Model>> cache;
    auto& slot = cache[file];
    if (!slot)
        slot = std::make_unique<platform::Model>(
            platform::ModelLoader::Load((ModelDir() / file).string()));
    return *slot;
}

// weapons.json: {"arms": file, "weapons": [{"name", "file", "family", "controller", ...}]}.
inline const nlohmann::json& WeaponIndex() {
    static const nlohmann::json index =
        platform::JsonFile::Read(ModelDir() / "weapons.json", "weapons.json");
    return index;
}

// A controller asset by its path under data/ ("animators/soldier").
inline std::shared_ptr<const platform::AnimatorController> LoadController(const std::string& path) {
    const std::string label = "data/" + path + ".json";
    const nlohmann::json doc =
        platform::JsonFile::Read(std::filesystem::path(VANTAGE_ASSET_DIR) / label, label);
    return std::make_shared<const platform::AnimatorController>(
        platform::AnimatorControllerFromJson(doc, label));
}

inline std::vector<std::string> ClipNames(const platform::Model& model) {
    std::vector<std::string> names;
    for (const auto& clip : model.clips)
        names.push_back(clip->name);
    return names;
}

// A scene with the animation step, for animators on generated models.
struct AnimatedScene {
    platform::Engine engine;

    AnimatedScene() {
        engine.CreateEmptyScene("T");
        engine.AddSubsystem<platform::AnimationSystem>(engine);
    }

    // An object with the model's skeleton under it (and `also`'s skeletons under the named
    // joint of it), an animator holding every clip of them, playing `controller`.
    platform::Animator& Spawn(const platform::Model& model, const std::string& controller,
                              const platform::Model* also = nullptr,
                              const std::string& joint = "") {
        platform::GameObject& object = engine.CreateObject(controller);
        const std::vector<platform::Transform*> bones =
            platform::BuildModelSkeleton(engine, model.skin, object.transform());
        auto* animator = object.AddComponent<platform::Animator>();
        for (const auto& clip : model.clips)
            animator->AddClip(clip);
        if (also != nullptr) {
            for (size_t j = 0; j < model.skin.joints.size(); ++j)
                if (model.skin.joints[j].name == joint)
                    platform::BuildModelSkeleton(engine, also->skin, *bones[j]);
            for (const auto& clip : also->clips)
                animator->AddClip(clip);
            animator->Rebind();
        }
        animator->SetController(LoadController(controller));
        return *animator;
    }

    // Steps the frames of `seconds` at 60 a second.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            engine.Step(1.0 / 60);
    }
};

}  // namespace generated
