/*
 * Hangs its object on a named bone, searching outward from its own parent when it starts.
 */
#include "ai/BoneAttachment.h"

#include "platform/core/Engine.h"

namespace Kestrune::AI {

namespace {

// Depth first, an object before its children. Skipping the caller's own subtree matters: a match
// in there would make the object a child of its own descendant.
platform::Transform* FindIn(platform::Transform& t, const std::string& name,
                            const platform::Transform& skip) {
    if (&t == &skip)
        return nullptr;
    if (t.gameObject().name() == name)
        return &t;
    for (platform::Transform* child : t.children()) {
        if (platform::Transform* found = FindIn(*child, name, skip))
            return found;
    }
    return nullptr;
}

}  // namespace

void BoneAttachment::Start() {
    platform::Transform& own = transform();
    // Each step up searches that ancestor's whole subtree, so a match in a nearer one wins.
    for (platform::Transform* up = own.parent(); up != nullptr; up = up->parent()) {
        if (platform::Transform* found = FindIn(*up, bone, own)) {
            // Saved before the parent changes and written back after, so the same numbers now
            // apply in the bone's space.
            const platform::Vector3 p = own.localPosition();
            const platform::Quaternion r = own.localRotation();
            own.SetParent(found, false);
            own.SetLocalPosition(p);
            own.SetLocalRotation(r);
            return;
        }
    }
    engine().log().Warning(gameObject().path() + ": BoneAttachment: no bone named \"" + bone +
                           "\" above it; it stays where it is");
}

void BoneAttachment::Reflect(platform::TypeBuilder<BoneAttachment>& t) {
    t.Field("bone", &BoneAttachment::bone);
}

}  // namespace Kestrune::AI
