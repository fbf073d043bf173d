#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SliderDirection.h"

namespace platform {

// A value between minValue and maxValue set by pressing or dragging along the element.
// fillRect stretches from the start to the value; handleRect sits at the value.
class Slider : public Behaviour, public IPointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;  // [Limit: != minValue]
    bool wholeNumbers = false;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event onValueChanged;

    float value() const { return m_value; }
    // Clamps (and rounds for wholeNumbers); fires onValueChanged when the value changes.
    void SetValue(float v);
    // value mapped to 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    void OnPointerDown(const PointerEventData& e) override { Follow(e); }
    void OnDrag(const PointerEventData& e) override { Follow(e); }
    void LateUpdate() override;
    void Start() override { LateUpdate(); }

    static void Reflect(TypeBuilder<Slider>& t) {
        t.Field("minValue", &Slider::minValue)
            .Field("maxValue", &Slider::maxValue)
            .Field("wholeNumbers", &Slider::wholeNumbers)
            .Field("interactable", &Slider::interactable)
            .Field("direction", &Slider::direction)
            .Field("fillRect", &Slider::fillRect)
            .Field("handleRect", &Slider::handleRect)
            .Field("onValueChanged", &Slider::onValueChanged)
            .Property("value", &Slider::SetValue);
    }

private:
    void Follow(const PointerEventData& e);
    float m_value = 0;
};

}  // namespace platform
