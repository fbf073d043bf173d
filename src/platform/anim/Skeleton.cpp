/*
 * Flattens a transform hierarchy into a bone array with a name index. Build walks depth first
 * below the root, which is not a bone itself, takes the current local transforms as the rest pose
 * and then resolves the human bones by name. KeepRestOf, called after Build, carries rest values
 * over from an earlier skeleton.
 */
#include "platform/anim/Skeleton.h"

#include "platform/core/GameObject.h"

namespace platform {

void Skeleton::Build(Transform& root, const std::function<bool(const Transform&)>& stop) {
    m_bones.clear();
    m_byName.clear();
    for (Transform* child : root.children())
        Collect(*child, -1, stop);
    for (int h = 0; h < kHumanBoneCount; ++h)
        m_human[static_cast<size_t>(h)] = Find(HumanBoneName(static_cast<HumanBodyBones>(h)));
}

void Skeleton::Collect(Transform& t, int parent,
                       const std::function<bool(const Transform&)>& stop) {
    if (stop && stop(t))
        return;
    // Taken before the push, so it is the new bone's own index; parents thus precede their
    // children.
    const int index = boneCount();
    const std::string& name = t.gameObject().name();
    m_bones.push_back(Bone{name, Ref<Transform>(&t), parent, t.localPosition(), t.localRotation(),
                           t.localScale()});
    // The first bone of a name in walk order keeps the entry; later duplicates are not found by
    // name.
    m_byName.emplace(name, index);
    for (Transform* child : t.children())
        Collect(*child, index, stop);
}

void Skeleton::KeepRestOf(const Skeleton& previous) {
    for (Bone& bone : m_bones) {
        const int old = previous.Find(bone.name);
        if (old < 0)
            continue;
        const Bone& before = previous.bone(old);
        // A different object under an old name keeps the rest values just read from it.
        if (before.transform.get() != nullptr && before.transform.get() == bone.transform.get()) {
            bone.restPosition = before.restPosition;
            bone.restRotation = before.restRotation;
            bone.restScale = before.restScale;
        }
    }
}

int Skeleton::Find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? -1 : it->second;
}

Transform* Skeleton::Get(HumanBodyBones bone) const {
    const int i = Find(bone);
    return i < 0 ? nullptr : m_bones[static_cast<size_t>(i)].transform.get();
}

}  // namespace platform
