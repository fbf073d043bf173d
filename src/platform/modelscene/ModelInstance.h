#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class Animator;
struct LoadedModel;

// Shows a model on its object, from scene data or a template:
//
//   {"type": "ModelInstance", "model": "soldier", "controller": "anim/Soldier"}
//
// When it wakes it takes the model from the ModelLibrary, builds the model's skeleton as
// bone objects under its object (named after the joints), gives the object an Animator (the
// one already there, else a new one) with the model's clips and the controller, and a
// SkinnedMeshRenderer showing the model's mesh on those bones. Without a controller the
// animator plays `clip` in a loop (the model's first clip when that is empty too).
//
// A model that cannot be loaded is reported once by the library; the object then shows
// nothing and gets no bones, and the scene goes on.
class ModelInstance : public Component {
public:
    std::string model;       // a ModelLibrary name ("soldier")
    std::string controller;  // an animator controller asset path; "" = play `clip`
    std::string clip;        // the clip to loop without a controller; "" = the first
    float clipSpeed = 1;     // playback rate of `clip` [Limit: >= 0]
    float clipOffset = 0;    // where in `clip` to start, 0..1 of its length
    bool castShadows = true;

    // Whether the model was found and is shown.
    bool shown() const { return m_shown; }

    void Awake() override;

    static void Reflect(TypeBuilder<ModelInstance>& t) {
        t.Field("model", &ModelInstance::model)
            .Field("controller", &ModelInstance::controller)
            .Field("clip", &ModelInstance::clip)
            .Field("clipSpeed", &ModelInstance::clipSpeed)
            .Field("clipOffset", &ModelInstance::clipOffset)
            .Field("castShadows", &ModelInstance::castShadows);
    }

private:
    void Animate(const LoadedModel& loaded);
    bool m_shown = false;
};

}  // namespace platform
