#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

// Fades and gates a whole subtree of UI: alpha multiplies the colours below it; a group that
// is not interactable, or does not block raycasts, keeps pointer events from its elements.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;  // [Limit: 0..1]
    bool interactable = true;
    bool blocksRaycasts = true;

    static void Reflect(TypeBuilder<CanvasGroup>& t) {
        t.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }

    // Whether elements under `object` take pointer input, following every group above them.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace platform
