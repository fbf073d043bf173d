#pragma once

#include <memory>

#include "platform/model/Model.h"
#include "platform/render/SkinnedMesh.h"

namespace platform {

// The renderer's mesh of a loaded model: every mesh of the model in one SkinnedMesh, a
// submesh a primitive coloured by its material's base colour (white without one). Skinned
// vertices keep their joints (the model's skin, in its joint order); vertices of meshes
// without weights go on one more joint after the skin's, the model's own object, with an
// identity inverse bind — so a weapon without a skin draws the same way, on a one-joint
// "skeleton". Returns null for a model with no triangles. Cost O(vertices + indices).
std::shared_ptr<SkinnedMesh> SkinnedMeshFromModel(const Model& model);

// Whether the mesh made from `model` has the extra joint for unskinned vertices.
bool NeedsRootJoint(const Model& model);

}  // namespace platform
