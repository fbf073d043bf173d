/*
 * Builds the physics bodies of a ragdoll in a single pass over the parts list. Each part's body is
 * remembered under its bone name, and a later part finds the one it hangs from there, so the list
 * must name a parent before its children.
 */
#include "ai/AIRagdoll.h"

#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"

namespace Kestrune::AI {

namespace {

// Tests the object itself before its children, so of two equal names on one branch the upper one
// wins.
platform::Transform* FindIn(platform::Transform& t, const std::string& name) {
    if (t.gameObject().name() == name)
        return &t;
    for (platform::Transform* child : t.children()) {
        if (platform::Transform* found = FindIn(*child, name))
            return found;
    }
    return nullptr;
}

}  // namespace

void AIRagdoll::Awake() {
    platform::Engine& e = engine();
    const std::optional<int> ragdollLayer = e.layers().Find("Ragdoll");
    std::unordered_map<std::string, platform::Rigidbody*> bodies;
    for (const RagdollPart& part : parts) {
        platform::Transform* bone = FindBone(part.bone);
        if (bone == nullptr) {
            e.log().Warning(gameObject().path() + ": AIRagdoll: no bone named \"" + part.bone +
                            "\"; that part is left out");
            continue;
        }
        platform::GameObject& o = bone->gameObject();
        // Without such a layer in the project the bone keeps the layer it has.
        if (ragdollLayer)
            o.SetLayer(*ragdollLayer);
        auto* box = o.AddComponent<platform::BoxCollider>();
        box->SetSize(part.size);
        box->SetCenter(part.center);
        auto* body = o.AddComponent<platform::Rigidbody>();
        body->SetMass(part.mass);
        // Kinematic from the start, so the bones do not fall while the soldier is alive.
        body->SetIsKinematic(true);
        // Stored before the joint is attempted, so a part left unjointed can still carry later
        // ones.
        bodies[part.bone] = body;
        if (part.connectedTo.empty())
            continue;
        auto it = bodies.find(part.connectedTo);
        // Also reached when the parent was listed earlier but its bone was missing, since that
        // part never entered the map.
        if (it == bodies.end()) {
            e.log().Warning(gameObject().path() + ": AIRagdoll: part \"" + part.bone +
                            "\" hangs from \"" + part.connectedTo +
                            "\", which is not an earlier part; it is left unjointed");
            continue;
        }
        auto* joint = o.AddComponent<platform::CharacterJoint>();
        joint->connectedBody = it->second;
        joint->swing1Limit = part.swingLimit;
        joint->swing2Limit = part.swingLimit;
        // The twist is symmetric: a limit of 20 allows -20 to 20.
        joint->lowTwistLimit = -part.twistLimit;
        joint->highTwistLimit = part.twistLimit;
    }
}

platform::Transform* AIRagdoll::FindBone(const std::string& name) const {
    // Begins with the children, so the soldier's own object is not matched even if it bears the
    // name.
    for (platform::Transform* child : transform().children()) {
        if (platform::Transform* found = FindIn(*child, name))
            return found;
    }
    return nullptr;
}

void AIRagdoll::Reflect(platform::TypeBuilder<AIRagdoll>& t) {
    t.Field("parts", &AIRagdoll::parts);
}

}  // namespace Kestrune::AI
