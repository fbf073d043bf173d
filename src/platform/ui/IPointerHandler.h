#pragma once

#include "platform/math/Vector2.h"

namespace platform {

class GameObject;

// What the event system tells a handler about one pointer (the mouse, a finger or a scripted
// click). Positions in screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = 0;  // 0 = mouse/primary, 1.. = fingers, -1 = scripted click
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;  // since the last event of this pointer
    GameObject* pressTarget = nullptr;
    bool dragging = false;
};

// A UI component that takes pointer events. The event system sends them to the first
// handler on the topmost UI element under the pointer or on that element's ancestors; drag
// and release go to the handler that took the press.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Release over the same handler that took the press.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace platform
