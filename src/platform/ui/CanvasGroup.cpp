/*
 * Climbs from the object itself through its parents and refuses input at the first enabled
 * CanvasGroup that is not interactable or lets raycasts through.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace platform {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parentObject()) {
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (group->enabled() && (!group->interactable || !group->blocksRaycasts))
                return false;
        }
    }
    return true;
}

}  // namespace platform
