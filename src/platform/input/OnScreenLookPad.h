#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/IPointerHandler.h"

namespace platform {

// An on-screen look area: dragging on it adds the drag of the frame (pixels) times
// `sensitivity` to two axes for that frame, as mouse motion would ("Mouse X", "Mouse Y").
class OnScreenLookPad : public Behaviour, public IPointerHandler {
public:
    std::string xAxis = "Mouse X";
    std::string yAxis = "Mouse Y";
    float sensitivity = 0.1f;  // axis units per pixel [Limit: >= 0]

    void OnPointerDown(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& e) override;

    static void Reflect(TypeBuilder<OnScreenLookPad>& t) {
        t.Field("xAxis", &OnScreenLookPad::xAxis)
            .Field("yAxis", &OnScreenLookPad::yAxis)
            .Field("sensitivity", &OnScreenLookPad::sensitivity);
    }
};

}  // namespace platform
