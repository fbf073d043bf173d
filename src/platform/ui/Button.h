#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Color.h"
#include "platform/ui/IPointerHandler.h"

namespace platform {

// A pressable element. The event system calls Press() on a click (press and release over
// it); a press on a button that is inactive, not interactable or under a closed canvas group
// does nothing. While held down, the Graphic on its object is tinted by pressedColor.
class Button : public Behaviour, public IPointerHandler {
public:
    Event onClick;
    bool interactable = true;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};

    // Returns whether the click went through.
    bool Press();
    bool IsInteractable() const;
    // Held down by a pointer right now.
    bool isPressed() const { return m_pressed; }

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override { m_pressed = false; }
    void OnPointerClick(const PointerEventData&) override { Press(); }
    void OnDisable() override { m_pressed = false; }

    static void Reflect(TypeBuilder<Button>& t) {
        t.Field("onClick", &Button::onClick)
            .Field("interactable", &Button::interactable)
            .Field("pressedColor", &Button::pressedColor)
            .Field("disabledColor", &Button::disabledColor)
            .Method("Press", &Button::PressByName);
    }

private:
    void PressByName() { Press(); }
    bool m_pressed = false;
};

}  // namespace platform
