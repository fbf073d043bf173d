/*
 * Maps a pointer position to a stick vector, then writes that vector to two virtual axes and to
 * the knob.
 */
#include "platform/input/OnScreenJoystick.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/UILayout.h"

namespace platform {

void OnScreenJoystick::Follow(Vector2 p) {
    const auto located = UILayout::Locate(gameObject(), Screen::SizeOf(engine()));
    if (!located)
        return;
    // The floor prevents division by zero. canvasScale converts canvas units to pixels, so radius
    // 80 at scale 2 takes a 160 pixel drag for full deflection.
    const float r = std::max(radius, 1e-3f) * located->canvasScale;
    Vector2 v = Vector2::ClampMagnitude((p - located->screenRect.center()) / r, 1);
    if (v.magnitude() < std::clamp(deadZone, 0.0f, 0.99f))
        v = {0, 0};
    Set(v);
}

void OnScreenJoystick::Set(Vector2 v) {
    m_value = v;
    if (Input* input = engine().GetSubsystem<Input>()) {
        input->SetVirtualAxis(horizontalAxis, v.x);
        input->SetVirtualAxis(verticalAxis, v.y);
    }
    if (RectTransform* k = knob.get())
        k->SetAnchoredPosition(v * radius);
}

}  // namespace platform
