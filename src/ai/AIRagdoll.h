#pragma once

#include <vector>

#include "ai/RagdollPart.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {
class Transform;
}

namespace Kestrune::AI {

// Builds a soldier's ragdoll on the bones of its model when it wakes: for each part a box
// collider and a kinematic rigid body on that bone (on the "Ragdoll" layer), jointed to the
// part it hangs from. Bones come from the model when the object wakes, so this component
// goes after the one that shows the model. The soldier's behaviour freezes and frees the
// bodies (SetBoneKinematic). A bone the model does not have is reported once, naming the
// soldier and the bone, and left out.
//
// Cost: once, at wake-up: a walk of the soldier's tree per part.
class AIRagdoll : public platform::Component {
public:
    std::vector<RagdollPart> parts;

    void Awake() override;

    static void Reflect(platform::TypeBuilder<AIRagdoll>& t);

private:
    // The first object named `name` in the soldier's tree (depth first), or nullptr.
    platform::Transform* FindBone(const std::string& name) const;
};

}  // namespace Kestrune::AI
