/*
 * Declares a scroll bar that takes per-frame calls as a Behaviour and pointer input as an
 * IPointerHandler. A press and a drag run the same Follow, which stores its result through
 * SetValue; LateUpdate then derives the handle's anchors from the stored value.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SliderDirection.h"

namespace platform {

// A scroll position 0..1 with a handle `size` (0..1 of the track) dragged along the element.
class Scrollbar : public Behaviour, public IPointerHandler {
public:
    float size = 0.2f;  // [Limit: 0..1]
    bool interactable = true;
    SliderDirection direction = SliderDirection::BottomToTop;
    // May stay empty: placing the handle is then skipped and the value still works.
    Ref<RectTransform> handleRect;
    Event onValueChanged;

    float value() const { return m_value; }
    // Clamped to 0..1; fires onValueChanged when it changes.
    void SetValue(float v);

    void OnPointerDown(const PointerEventData& e) override { Follow(e); }
    void OnDrag(const PointerEventData& e) override { Follow(e); }
    void LateUpdate() override;
    void Start() override { LateUpdate(); }

    // The value is registered through its setter, so setting it this way clamps and can fire
    // onValueChanged.
    static void Reflect(TypeBuilder<Scrollbar>& t) {
        t.Field("size", &Scrollbar::size)
            .Field("interactable", &Scrollbar::interactable)
            .Field("direction", &Scrollbar::direction)
            .Field("handleRect", &Scrollbar::handleRect)
            .Field("onValueChanged", &Scrollbar::onValueChanged)
            .Property("value", &Scrollbar::SetValue);
    }

private:
    void Follow(const PointerEventData& e);
    float m_value = 0;
};

}  // namespace platform
