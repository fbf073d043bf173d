#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

class Transform;

// Turns a three-joint chain (hip, knee, foot or shoulder, elbow, hand; `middle` a child of
// `upper`, `end` a child of `middle`) so that `end` reaches `goal` (world space), bending
// toward `hint` (a world point the middle joint should point to; the knee's current position
// keeps the animated bend). A goal farther than the chain's length is reached along the line
// from the upper joint toward it, the chain straight; a goal nearer than the two bones allow
// is approached as near as they fold. `weight` [Limit: 0..1] moves the goal from where the
// end is now (0, no change) to `goal` (1). Only rotations change; bone lengths stay.
void SolveTwoBoneIK(Transform& upper, Transform& middle, Transform& end, Vector3 goal, Vector3 hint,
                    float weight);

// Blends the end's world rotation toward `goal` by `weight` [Limit: 0..1].
void SolveEndRotation(Transform& end, Quaternion goal, float weight);

}  // namespace platform
