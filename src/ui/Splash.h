#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The splash scene: a bar that fills in about 3.3 s, then the next scene in build order at 3.5 s.
class Splash : public platform::Behaviour {
public:
    platform::Ref<platform::Image> loadingBar;
    platform::Ref<platform::Text> loadingPercentageText;

    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<Splash>& t) {
        t.Field("loadingBar", &Splash::loadingBar)
            .Field("loadingPercentageText", &Splash::loadingPercentageText);
    }

private:
    platform::Routine LoadNext();
};
