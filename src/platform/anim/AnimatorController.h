#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"

namespace platform {

// A controller asset: plain data, shared read-only by every animator that plays it. Built by
// AnimatorControllerFromJson, which resolves every name (parameters, destination states) to
// an index and rejects what cannot play, so the runtime never meets a dangling reference.

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool or trigger; Greater / Less a float or an int; Equals / NotEqual an
// int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into AnimatorController::parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// A transition fires when all its conditions hold and, with an exit time, in the frame the
// source state's normalized time passes exitTime (every loop when exitTime < 1, once when
// >= 1). Without an exit time it needs at least one condition.
struct AnimatorTransition {
    int destination = -1;  // state index in the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.75f;  // normalized time of the source state [Limit: >= 0]
    float duration = 0.25f;  // cross-fade, in seconds [Limit: >= 0; 0 switches at once]
    float offset = 0;        // normalized start time of the destination [Limit: 0..1]
    // For any-state transitions: whether it may restart the state it leads to.
    bool canTransitionToSelf = true;
};

enum class BlendTreeType { Simple1D, SimpleDirectional2D, FreeformDirectional2D };

struct BlendTreeChild {
    std::string clip;
    float threshold = 0;  // 1D: the parameter value where this child plays alone
    Vector2 position;     // 2D: the (x, y) parameter values where this child plays alone
    float timeScale = 1;  // [Limit: > 0]
};

struct BlendTree {
    BlendTreeType type = BlendTreeType::Simple1D;
    int parameterX = -1;                   // float parameter index (the only one of a 1D tree)
    int parameterY = -1;                   // float parameter index (2D trees)
    std::vector<BlendTreeChild> children;  // 1D: ascending thresholds
};

// A state plays one clip, or a blend tree when `blendTree.children` is not empty.
struct AnimatorState {
    std::string name;
    std::string clip;
    BlendTree blendTree;
    float speed = 1;  // playback rate [Limit: >= 0]
    bool loop = true;
    std::vector<AnimatorTransition> transitions;  // tried in order

    bool isBlendTree() const { return !blendTree.children.empty(); }
};

// Layers play on top of each other in order; a later layer overrides the bones its clips
// animate by its weight. Layer 0 always plays at weight 1.
struct AnimatorLayer {
    std::string name;
    float weight = 1;    // [Limit: 0..1]
    bool ikPass = true;  // whether OnAnimatorIK is called for this layer
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // tried before the state's own
};

struct AnimatorController {
    std::string name;  // the label it was read from
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // Index of the parameter or -1. O(parameters); animators keep their own index.
    int FindParameter(std::string_view parameter) const;
    int FindState(int layer, std::string_view state) const;
};

}  // namespace platform
