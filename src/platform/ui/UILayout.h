#pragma once

#include <functional>
#include <optional>

#include "platform/math/Vector2.h"
#include "platform/ui/UIRect.h"

namespace platform {

class Canvas;
class Engine;
class GameObject;
class RectTransform;

// One UI element met by UILayout::Walk, in draw order.
struct UIElement {
    GameObject* object = nullptr;
    UIRect screenRect;           // pixels, origin bottom-left
    float canvasScale = 1;       // screen pixels per canvas unit
    float alpha = 1;             // product of the CanvasGroup alphas above it
    bool blocksRaycasts = true;  // false under a CanvasGroup that lets rays through
};

// Where UI elements sit on the screen. Needs no GL: the canvas reference resolution and a
// screen size in pixels are enough, so headless runs lay out (and click) exactly as drawn.
class UILayout {
public:
    // Screen pixels per canvas unit: the reference resolution matched to the screen by
    // width (match 0) or height (match 1), blended logarithmically in between; or, with
    // Expand, the smaller of the two ratios.
    static float CanvasScale(const Canvas& canvas, Vector2 screenSize);
    // An element's rect inside its parent's rect (both in canvas units). `parentScale` is the
    // accumulated localScale of its ancestors, `ownScale` its own: the anchored position and
    // the size delta are in the parent's space, and the own scale sizes the rect about its
    // pivot without moving it.
    static UIRect ChildRect(const RectTransform& rect, const UIRect& parent, Vector2 parentScale,
                            Vector2 ownScale);
    // Screen rect of an object under a canvas; nullopt when no canvas is above it.
    static std::optional<UIElement> Locate(const GameObject& object, Vector2 screenSize);
    // Visits every active object under every active root canvas, canvases in sortingOrder,
    // each tree depth-first in child order: the order in which they are drawn (later on top).
    static void Walk(const Engine& engine, Vector2 screenSize,
                     const std::function<void(const UIElement&)>& visit);
};

}  // namespace platform
