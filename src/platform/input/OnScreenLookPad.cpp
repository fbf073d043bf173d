/*
 * Scales the delta of each drag event and adds it to two frame axes, so drags within one frame
 * sum.
 */
#include "platform/input/OnScreenLookPad.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace platform {

void OnScreenLookPad::OnDrag(const PointerEventData& e) {
    if (Input* input = engine().GetSubsystem<Input>()) {
        input->AddFrameAxis(xAxis, e.delta.x * sensitivity);
        input->AddFrameAxis(yAxis, e.delta.y * sensitivity);
    }
}

}  // namespace platform
