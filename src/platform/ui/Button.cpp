/*
 * Puts clicks and the held-down state behind one test, IsInteractable.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"

namespace platform {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

bool Button::Press() {
    if (!IsInteractable())
        return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerDown(const PointerEventData&) {
    // A press begun while the button is gated leaves it unpressed, even if it becomes interactable
    // before release.
    m_pressed = IsInteractable();
}

}  // namespace platform
