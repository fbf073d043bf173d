#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/model/ModelSkin.h"

namespace platform {

// Makes one scene object a joint of `skin`, named after it, under `root` (top joints) or its
// parent joint, at its rest pose. An Animator on `root`'s object then finds the bones by name
// and plays the model's clips on them. Returns the joints' transforms in skin order (the order
// the mesh's joint indices use). Cost O(joints).
std::vector<Transform*> BuildModelSkeleton(Engine& engine, const ModelSkin& skin, Transform& root);

}  // namespace platform
