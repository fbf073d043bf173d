#pragma once

#include <vector>

#include "platform/anim/AnimatorController.h"

namespace platform {

// The weight of each child of `tree` for the parameter values (x, y) (y unused by 1D trees),
// written to `weights` (resized to the child count). Weights are >= 0 and sum to 1 (all zero
// only for a tree without children). Cost O(children) for 1D and simple directional trees,
// O(children^2) for freeform directional ones.
//
// 1D: x is clamped to the threshold range; the two children around it share the weight
//   linearly.
// Simple directional 2D: children are directions (at most one at the origin); the two
//   neighbouring directions around (x, y) and the centre child share the weight
//   barycentrically; beyond the neighbours' segment the two directions share it alone.
// Freeform directional 2D: gradient bands in polar space (distance from the origin and angle),
//   so that children on one direction at several speeds (walk, run) blend by speed, and each
//   child plays alone at its own position.
void BlendTreeWeights(const BlendTree& tree, float x, float y, std::vector<float>& weights);

}  // namespace platform
