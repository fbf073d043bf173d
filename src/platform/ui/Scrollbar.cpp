/*
 * Turns presses and drags into a clamped scroll value, and places the handle from that value
 * later, in LateUpdate.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SliderTrack.h"

namespace platform {

void Scrollbar::SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == m_value)
        return;
    m_value = v;
    onValueChanged.Invoke();
}

void Scrollbar::Follow(const PointerEventData& e) {
    if (!interactable || !CanvasGroup::AllowsInteraction(gameObject()))
        return;
    const float s = std::clamp(size, 0.0f, 1.0f);
    // With size 0.2, a pointer at 0.6 gives (0.6 - 0.1) / 0.8 = 0.625. A full-size handle has no
    // travel, so 0 avoids dividing by zero.
    if (auto t = SliderTrack::FractionAt(gameObject(), direction, e.position)) {
        // The handle's centre follows the pointer.
        SetValue(s >= 1 ? 0 : (*t - s / 2) / (1 - s));
    }
}

void Scrollbar::LateUpdate() {
    const float s = std::clamp(size, 0.0f, 1.0f);
    const float from = m_value * (1 - s);
    SliderTrack::PlaceFill(handleRect.get(), direction, from, from + s);
}

}  // namespace platform
