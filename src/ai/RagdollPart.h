#pragma once

#include <string>

#include "platform/data/RecordFields.h"
#include "platform/math/Vector3.h"

namespace Kestrune::AI {

// One body of a soldier's ragdoll: a box on a bone, jointed to the body of another bone.
struct RagdollPart {
    std::string bone;  // the bone object's name, anywhere under the soldier
    // Box size and offset in the bone's space, metres.
    platform::Vector3 size{0.2f, 0.2f, 0.2f};
    platform::Vector3 center;
    float mass = 5;           // kilograms [Limit: > 0]
    std::string connectedTo;  // the part it hangs from; empty for the root part
    float swingLimit = 35;    // degrees either way of the cone [Limit: 0..180]
    float twistLimit = 15;    // degrees either way about the bone [Limit: 0..180]

    static void Describe(platform::RecordFields<RagdollPart>& f) {
        f.Field("bone", &RagdollPart::bone)
            .Field("size", &RagdollPart::size)
            .Field("center", &RagdollPart::center)
            .Field("mass", &RagdollPart::mass)
            .Field("connectedTo", &RagdollPart::connectedTo)
            .Field("swingLimit", &RagdollPart::swingLimit)
            .Field("twistLimit", &RagdollPart::twistLimit);
    }
};

}  // namespace Kestrune::AI
