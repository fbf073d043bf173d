#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Image.h"

// Fades an image out from opaque white each time it is enabled (and once more when it first
// starts); disabled, the image is opaque white again.
class Fade : public platform::Behaviour {
public:
    platform::Ref<platform::Image> img;
    // Alpha taken off each frame on top of the frame time (the step is their sum). [Limit: >= 0]
    float FadeSpeed = 0;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    static void Reflect(platform::TypeBuilder<Fade>& t) {
        t.Field("img", &Fade::img).Field("FadeSpeed", &Fade::FadeSpeed);
    }

private:
    platform::Routine FadeRoutine(bool fadeAway);
    void SetAlpha(float a);
};
