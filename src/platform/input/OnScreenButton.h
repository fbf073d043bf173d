#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Color.h"
#include "platform/ui/IPointerHandler.h"

namespace platform {

// An on-screen button that holds a key code and/or a named button of the Input subsystem
// down while a pointer presses it (reads in Input from the next frame, like a real key).
// The Image on its object is tinted by pressedColor while held.
class OnScreenButton : public Behaviour, public IPointerHandler {
public:
    int keyCode = 0;         // engine key code; 0 = none
    std::string buttonName;  // "" = none
    Color pressedColor{0.7f, 0.7f, 0.7f, 1};

    bool held() const { return m_held; }

    void OnPointerDown(const PointerEventData&) override { SetHeld(true); }
    void OnPointerUp(const PointerEventData&) override { SetHeld(false); }
    void OnDisable() override { SetHeld(false); }

    static void Reflect(TypeBuilder<OnScreenButton>& t) {
        t.Field("keyCode", &OnScreenButton::keyCode)
            .Field("buttonName", &OnScreenButton::buttonName)
            .Field("pressedColor", &OnScreenButton::pressedColor);
    }

private:
    void SetHeld(bool held);
    bool m_held = false;
    Color m_normalColor;
};

}  // namespace platform
