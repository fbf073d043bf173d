/*
 * Joins all meshes of a model into one set of vertex and index arrays, moving each mesh's indices
 * and submesh ranges past what is already there. Vertices without joints are bound to one extra
 * joint, whose presence NeedsRootJoint decides both here and for ModelLibrary, so the bone list
 * and the mesh agree.
 */
#include "platform/modelscene/SkinnedMeshFromModel.h"

namespace platform {

bool NeedsRootJoint(const Model& model) {
    for (const ModelMesh& m : model.meshes)
        if (m.joints.empty() && !m.positions.empty())
            return true;
    return false;
}

std::shared_ptr<SkinnedMesh> SkinnedMeshFromModel(const Model& model) {
    auto out = std::make_shared<SkinnedMesh>();
    for (const ModelJoint& j : model.skin.joints)
        out->inverseBind.push_back(j.inverseBind);
    // Taken before the extra joint is added, so it is that joint's index: 20 after a skin of 20
    // joints, 0 without a skin.
    const auto rootJoint = static_cast<uint16_t>(out->inverseBind.size());
    if (NeedsRootJoint(model))
        out->inverseBind.push_back(Matrix4x4::Identity());
    for (const ModelMesh& m : model.meshes) {
        // Both offsets are read before this mesh is appended. After a mesh of 100 vertices and 300
        // indices, index 5 becomes 105 and a submesh starting at 0 starts at 300.
        const auto base = static_cast<uint32_t>(out->positions.size());
        const auto firstIndex = static_cast<uint32_t>(out->indices.size());
        const bool skinned = !m.joints.empty();
        for (size_t v = 0; v < m.positions.size(); ++v) {
            out->positions.push_back(m.positions[v]);
            // Missing normals and uvs are filled in, so every vertex array keeps the same length
            // as positions.
            out->normals.push_back(v < m.normals.size() ? m.normals[v] : Vector3::Up());
            out->uvs.push_back(v < m.uvs.size() ? m.uvs[v] : Vector2{});
            // Not bounds-checked: a skinned mesh must have a joints and a weights entry for each
            // position.
            out->joints.push_back(skinned ? m.joints[v]
                                          : std::array<uint16_t, 4>{rootJoint, 0, 0, 0});
            out->weights.push_back(skinned ? m.weights[v] : Vector4(1, 0, 0, 0));
        }
        for (uint32_t i : m.indices)
            out->indices.push_back(base + i);
        for (const ModelSubmesh& s : m.submeshes) {
            SkinnedMesh::Submesh sub;
            sub.firstIndex = firstIndex + s.firstIndex;
            sub.indexCount = s.indexCount;
            if (s.material >= 0 && static_cast<size_t>(s.material) < model.materials.size())
                sub.color = model.materials[static_cast<size_t>(s.material)].baseColor;
            out->submeshes.push_back(sub);
        }
    }
    if (out->indices.empty())
        return nullptr;
    return out;
}

}  // namespace platform
