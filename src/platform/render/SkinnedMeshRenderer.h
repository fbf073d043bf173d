#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/SkinnedMesh.h"

namespace platform {

// Draws a SkinnedMesh posed by bone objects (a skeleton under this object, moved by an
// Animator or a ragdoll). Every frame the renderer gathers each enabled one's joint matrices
// (bone world x inverse bind) into one batch per mesh, so objects showing the same mesh are
// drawn together: one instanced draw a material, whatever their number. With the null
// renderer the matrices are still gathered (the pose is computed; nothing is drawn).
//
// A bone destroyed since SetMesh counts as resting at its bind pose relative to this object.
// Cost a frame: O(joints) to gather; the mesh is uploaded to the GPU once.
class SkinnedMeshRenderer : public Behaviour {
public:
    bool castShadows = true;
    bool receiveShadows = true;

    // Shows `mesh` on `bones`, given in the mesh's joint order (bones.size() must equal
    // mesh->jointCount(); a shorter list leaves the rest at their bind pose). Null clears it.
    void SetMesh(std::shared_ptr<const SkinnedMesh> mesh, const std::vector<Transform*>& bones);
    const SkinnedMesh* mesh() const { return m_mesh.get(); }
    const std::shared_ptr<const SkinnedMesh>& sharedMesh() const { return m_mesh; }

    // Appends this frame's joint matrices (Skinning's palette layout) to `palette`.
    void AppendPalette(std::vector<float>& palette) const;

    static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
        t.Field("castShadows", &SkinnedMeshRenderer::castShadows)
            .Field("receiveShadows", &SkinnedMeshRenderer::receiveShadows);
    }

private:
    std::shared_ptr<const SkinnedMesh> m_mesh;
    std::vector<Ref<Transform>> m_bones;
};

}  // namespace platform
