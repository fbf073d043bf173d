#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/model/ModelMaterial.h"
#include "platform/model/ModelMesh.h"
#include "platform/model/ModelSkin.h"

namespace platform {

// A loaded model as plain data, in the engine's frame: what ModelLoader makes of a glTF file.
struct Model {
    std::string source;  // the file it came from (for messages)
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    ModelSkin skin;  // empty joints for a model without a skin
    // Clips whose tracks name the skin's joints (the bone objects BuildModelSkeleton makes).
    std::vector<std::shared_ptr<AnimationClip>> clips;

    // The clip of that name, or null.
    std::shared_ptr<AnimationClip> Clip(const std::string& name) const {
        for (const auto& c : clips)
            if (c->name == name)
                return c;
        return nullptr;
    }
};

}  // namespace platform
