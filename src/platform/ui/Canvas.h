#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector2.h"

namespace platform {

// How the reference resolution meets the screen. MatchWidthOrHeight blends the two ratios by
// matchWidthOrHeight; Expand takes the smaller, so the whole reference area is always on
// screen (a wider or taller screen gets more room at the sides or above and below).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

// The root of a UI tree, drawn over the 3D view. Canvas units are those of the reference
// resolution, scaled to the screen as screenMatchMode says.
class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  // 0 = match width, 1 = match height
    int sortingOrder = 0;             // higher draws later (on top)

    static void Reflect(TypeBuilder<Canvas>& t) {
        t.Field("referenceResolution", &Canvas::referenceResolution)
            .Field("screenMatchMode", &Canvas::screenMatchMode)
            .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .Field("sortingOrder", &Canvas::sortingOrder);
    }
};

}  // namespace platform
