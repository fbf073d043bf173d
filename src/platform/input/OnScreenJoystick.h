#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// An on-screen movement stick: a press or drag on the element (a UI object with a Graphic)
// sets two axes of the Input subsystem to the pointer's offset from the element's centre,
// divided by `radius` and clamped to the unit circle; offsets inside `deadZone` read 0. The
// `knob` follows the pointer. Releasing returns both axes to 0.
class OnScreenJoystick : public Behaviour, public IPointerHandler {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 80;      // canvas units of full deflection [Limit: > 0]
    float deadZone = 0.1f;  // fraction of radius [Limit: 0..1)
    Ref<RectTransform> knob;

    Vector2 value() const { return m_value; }

    void OnPointerDown(const PointerEventData& e) override { Follow(e.position); }
    void OnDrag(const PointerEventData& e) override { Follow(e.position); }
    void OnPointerUp(const PointerEventData&) override { Set({0, 0}); }
    void OnDisable() override { Set({0, 0}); }

    static void Reflect(TypeBuilder<OnScreenJoystick>& t) {
        t.Field("horizontalAxis", &OnScreenJoystick::horizontalAxis)
            .Field("verticalAxis", &OnScreenJoystick::verticalAxis)
            .Field("radius", &OnScreenJoystick::radius)
            .Field("deadZone", &OnScreenJoystick::deadZone)
            .Field("knob", &OnScreenJoystick::knob);
    }

private:
    void Follow(Vector2 screenPoint);
    void Set(Vector2 v);
    Vector2 m_value;
};

}  // namespace platform
