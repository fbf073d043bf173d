/*
 * Keeps a shared mesh with its bones and writes one world-space matrix a joint, in the order of
 * the mesh's inverseBind.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/render/Skinning.h"

namespace platform {

void SkinnedMeshRenderer::SetMesh(std::shared_ptr<const SkinnedMesh> mesh,
                                  const std::vector<Transform*>& bones) {
    m_mesh = std::move(mesh);
    m_bones.clear();
    for (Transform* bone : bones)
        m_bones.emplace_back(bone);
}

void SkinnedMeshRenderer::AppendPalette(std::vector<float>& palette) const {
    if (!m_mesh)
        return;
    const Matrix4x4 self = transform().localToWorldMatrix();
    const int joints = m_mesh->jointCount();
    for (int j = 0; j < joints; ++j) {
        const Transform* bone = static_cast<size_t>(j) < m_bones.size()
                                    ? m_bones[static_cast<size_t>(j)].get()
                                    : nullptr;
        // A joint without a bone follows the object itself; its rows are still written so that
        // later joints keep their places in the palette.
        if (bone == nullptr) {
            Skinning::AppendRows(self, palette);
            continue;
        }
        // Read from the right: object space to the joint's bind space, then to the world by the
        // bone's current pose.
        Skinning::AppendRows(
            bone->localToWorldMatrix() * m_mesh->inverseBind[static_cast<size_t>(j)], palette);
    }
}

}  // namespace platform
