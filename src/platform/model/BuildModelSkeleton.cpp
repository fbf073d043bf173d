#include "platform/model/BuildModelSkeleton.h"

namespace platform {

std::vector<Transform*> BuildModelSkeleton(Engine& engine, const ModelSkin& skin, Transform& root) {
    std::vector<Transform*> bones;
    bones.reserve(skin.joints.size());
    for (const ModelJoint& joint : skin.joints) {
        GameObject& bone = engine.CreateObject(joint.name, &root);
        bone.transform().SetLocalPosition(joint.restPosition);
        bone.transform().SetLocalRotation(joint.restRotation);
        bone.transform().SetLocalScale(joint.restScale);
        bones.push_back(&bone.transform());
    }
    // Parents are set once every joint exists: a skin may list a child before its parent.
    for (size_t j = 0; j < skin.joints.size(); ++j) {
        const int parent = skin.joints[j].parent;
        if (parent >= 0)
            bones[j]->SetParent(bones[static_cast<size_t>(parent)], false);
    }
    return bones;
}

}  // namespace platform
