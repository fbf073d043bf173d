#pragma once

#include <vector>

#include "platform/math/Vector3.h"

namespace platform {

class Transform;

// How much of a look-at each part of the body takes (SetLookAtWeight). All [Limit: 0..1].
struct LookAtWeights {
    float weight = 0;    // of the whole look-at; 0 switches it off
    float body = 0;      // share the spine bones turn
    float head = 1;      // share the head turns
    float eyes = 0;      // share the eyes turn
    float clamp = 0.5f;  // 0 = free, 1 = no turn at all; 0.5 = up to 90 degrees either way
};

// One bone that turns to look: its transform and the direction, in its own space, that is
// its "forward" (taken from the body's forward when the rig was bound).
struct LookAtBone {
    Transform* bone = nullptr;
    Vector3 localForward = Vector3::Forward();
};

// Turns the spine bones (sharing `body` among them), then the head, then the eyes toward
// `target` (world), each by its share of what is left to turn, no bone farther than the
// clamp allows from its animated direction. Missing bones (null) are skipped.
void SolveLookAt(const std::vector<LookAtBone>& spine, const LookAtBone& head,
                 const std::vector<LookAtBone>& eyes, Vector3 target, const LookAtWeights& w);

}  // namespace platform
