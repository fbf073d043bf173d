/*
 * Maps pointer positions to a value in the slider's range and back to anchors for the fill and
 * handle, which LateUpdate refreshes.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SliderTrack.h"

namespace platform {

void Slider::SetValue(float v) {
    // Sorted because std::clamp needs low <= high, while minValue may exceed maxValue.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::round(v);
    if (v == m_value)
        return;
    m_value = v;
    onValueChanged.Invoke();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue)
        return 0;
    // A reversed range works too: from 10 to 0, value 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((m_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Follow(const PointerEventData& e) {
    if (!interactable || !CanvasGroup::AllowsInteraction(gameObject()))
        return;
    if (auto t = SliderTrack::FractionAt(gameObject(), direction, e.position))
        SetNormalizedValue(*t);
}

void Slider::LateUpdate() {
    const float t = normalizedValue();
    SliderTrack::PlaceFill(fillRect.get(), direction, 0, t);
    // Equal ends collapse the anchors to a line, leaving the handle's thickness to sizeDelta.
    SliderTrack::PlaceFill(handleRect.get(), direction, t, t);
}

}  // namespace platform
