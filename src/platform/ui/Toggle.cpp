/*
 * Keeps a switch's state, its check mark and its change event in step, with clicks going through
 * SetIsOn like direct calls.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

void Toggle::SetIsOn(bool value, bool notify) {
    if (isOn == value)
        return;
    isOn = value;
    // Runs before the event, so listeners find the graphic already matching isOn.
    LateUpdate();
    if (notify)
        onValueChanged.Invoke();
}

bool Toggle::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable())
        SetIsOn(!isOn);
}

void Toggle::LateUpdate() {
    if (Graphic* g = graphic.get())
        g->SetEnabled(isOn);
}

}  // namespace platform
