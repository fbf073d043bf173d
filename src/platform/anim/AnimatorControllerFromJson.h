#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimatorController.h"

namespace platform {

// Reads a controller asset:
//
//   {"parameters": [{"name": "Speed", "type": "float", "default": 0}, ...],   // float, int,
//                                                                           // bool, trigger
//    "layers": [{"name": "Base", "weight": 1, "ikPass": true, "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "idle", "speed": 1, "loop": true,
//                            "transitions": [{"to": "Walk", "hasExitTime": false,
//                                             "exitTime": 0.75, "duration": 0.25, "offset": 0,
//                                             "conditions": [{"parameter": "Speed",
//                                                             "mode": "greater",
//                                                             "threshold": 0.1}]}]},
//                           {"name": "Move", "blendTree": {"type": "1d", "parameter": "Speed",
//                              "children": [{"clip": "walk", "threshold": 1}, ...]}}],
//                "anyState": [transitions, with "canTransitionToSelf"]}]}
//
// Condition modes: "if", "ifNot" (bool, trigger), "greater", "less" (float, int), "equals",
// "notEqual" (int). Blend tree types: "1d" ("parameter", children with "threshold"),
// "2dSimpleDirectional" and "2dFreeformDirectional" ("parameters": [x, y], children with
// "position": [x, y]); a child may give "timeScale". Names of parameters and states are
// resolved here; unknown keys, unknown names, wrong types and values out of range throw
// DataError naming `label` and the place ("ctrl.json: /layers/0/states/1/transitions/0/to:
// no state \"Run\" in layer \"Base\""). Nothing is half-read: the result is whole or thrown.
AnimatorController AnimatorControllerFromJson(const nlohmann::json& json, const std::string& label);

}  // namespace platform
