#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/HumanBodyBones.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

// One bone: a scene transform below the animated object, with its rest pose (the local
// values it had when the skeleton was built).
struct Bone {
    std::string name;
    Ref<Transform> transform;
    int parent = -1;  // index in the skeleton, -1 for the top bones
    Vector3 restPosition;
    Quaternion restRotation;
    Vector3 restScale = Vector3::One();
};

// The named bones under an object. Bones are ordinary transforms: the game reads them (the
// head, the weapon hand, the feet) and a ragdoll can move them once the animator stops.
// Built once, O(descendants); lookups by name are O(1).
class Skeleton {
public:
    // Collects the descendants of `root` (not `root` itself), parents before children. A
    // subtree whose top `stop` accepts is left out (an object with its own animator).
    // Duplicate names: the first one found keeps the name.
    void Build(Transform& root, const std::function<bool(const Transform&)>& stop = {});

    // Takes the rest pose of every bone that `previous` holds with the same transform.
    void KeepRestOf(const Skeleton& previous);

    int boneCount() const { return static_cast<int>(m_bones.size()); }
    const Bone& bone(int index) const { return m_bones[static_cast<size_t>(index)]; }
    const std::vector<Bone>& bones() const { return m_bones; }
    // Index of the bone with this name, or -1.
    int Find(std::string_view name) const;
    // Index of the humanoid bone, or -1 when the rig has none by that name.
    int Find(HumanBodyBones bone) const { return m_human[static_cast<size_t>(bone)]; }
    Transform* Get(HumanBodyBones bone) const;

private:
    void Collect(Transform& t, int parent, const std::function<bool(const Transform&)>& stop);

    std::vector<Bone> m_bones;
    std::unordered_map<std::string, int> m_byName;
    std::array<int, kHumanBoneCount> m_human{};
};

}  // namespace platform
