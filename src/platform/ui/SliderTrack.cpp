/*
 * Converts a screen point to a fraction of a track, and a span of fractions to anchors. Both count
 * 0 from the end where the direction starts, so a handle placed at a fraction lands under the
 * pointer that gave it.
 */
#include "platform/ui/SliderTrack.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

namespace platform {

std::optional<float> SliderTrack::FractionAt(const GameObject& element, SliderDirection direction,
                                             Vector2 p) {
    const auto located = UILayout::Locate(element, Screen::SizeOf(element.engine()));
    if (!located)
        return std::nullopt;
    const UIRect& r = located->screenRect;
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    // For x = 100 and width 200, a pointer at 150 gives 0.25, or 0.75 once mirrored for
    // RightToLeft. The minimum of 1 avoids dividing by an empty rect.
    float t =
        vertical ? (p.y - r.y) / std::max(r.height, 1.0f) : (p.x - r.x) / std::max(r.width, 1.0f);
    t = std::clamp(t, 0.0f, 1.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        t = 1 - t;
    }
    return t;
}

void SliderTrack::PlaceFill(RectTransform* rect, SliderDirection direction, float from, float to) {
    if (rect == nullptr)
        return;
    switch (direction) {
        case SliderDirection::LeftToRight:
            rect->anchorMin = {from, 0}, rect->anchorMax = {to, 1};
            break;
        case SliderDirection::RightToLeft:
            // Mirroring swaps the ends to keep anchorMin <= anchorMax: 0 to 0.25 becomes 0.75 to
            // 1.
            rect->anchorMin = {1 - to, 0}, rect->anchorMax = {1 - from, 1};
            break;
        case SliderDirection::BottomToTop:
            rect->anchorMin = {0, from}, rect->anchorMax = {1, to};
            break;
        case SliderDirection::TopToBottom:
            rect->anchorMin = {0, 1 - to}, rect->anchorMax = {1, 1 - from};
            break;
    }
}

}  // namespace platform
