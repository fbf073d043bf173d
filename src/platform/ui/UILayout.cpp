/*
 * Turns the object tree under a canvas into screen rectangles. CanvasRoot gives the starting state
 * in canvas units, Descend derives each child's state from its parent's, and ToElement converts to
 * pixels only at the end. Locate follows the single chain from the outermost canvas to one object,
 * while Walk covers whole trees. Both use the same steps, so they agree on where an object lies.
 */
#include "platform/ui/UILayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// What one level hands down to the next. Descend works on a copy, so siblings do not affect each
// other.
struct WalkState {
    UIRect rect;  // canvas units
    // Product of the localScales below the canvas; the canvas scale travels separately.
    Vector2 scale{1, 1};
    float alpha = 1;
    bool blocks = true;
};

void ApplyGroups(const GameObject& object, WalkState& s) {
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        if (!g->enabled())
            continue;
        // Each group is clamped before it is multiplied in, so alphas of 2 and 0.5 give 0.5, not
        // 1.
        s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        // Once a group turns this off, no group further down can turn it on again.
        s.blocks = s.blocks && g->blocksRaycasts;
    }
}

WalkState Descend(const GameObject& object, const WalkState& parent) {
    WalkState s = parent;
    const Vector3 ls = object.transform().localScale();
    const Vector2 own{ls.x, ls.y};
    s.scale = Vector2{parent.scale.x * own.x, parent.scale.y * own.y};
    // Without a RectTransform the object keeps its parent's rect, though its scale still counts
    // for its descendants.
    if (const auto* rt = object.GetComponent<RectTransform>()) {
        s.rect = UILayout::ChildRect(*rt, parent.rect, parent.scale, own);
    }
    ApplyGroups(object, s);
    return s;
}

UIElement ToElement(GameObject& object, const WalkState& s, float scale) {
    return UIElement{
        &object,
        UIRect{s.rect.x * scale, s.rect.y * scale, s.rect.width * scale, s.rect.height * scale},
        scale, s.alpha, s.blocks};
}

WalkState CanvasRoot(const Canvas& canvas, Vector2 screen, float& scale) {
    scale = UILayout::CanvasScale(canvas, screen);
    WalkState s;
    // The screen expressed in canvas units: 1920x1080 at scale 1.5 is a rect of 1280x720.
    s.rect = UIRect{0, 0, screen.x / scale, screen.y / scale};
    ApplyGroups(canvas.gameObject(), s);
    return s;
}

void WalkTree(GameObject& object, const WalkState& state, float scale,
              const std::function<void(const UIElement&)>& visit) {
    visit(ToElement(object, state, scale));
    for (GameObject* child : object.childObjects()) {
        // Skipping an inactive child skips its whole subtree.
        if (!child->activeSelf())
            continue;
        WalkTree(*child, Descend(*child, state), scale, visit);
    }
}

}  // namespace

// Sizes below 1 are raised to 1, which keeps the divisions and logarithms finite. With a 1280x720
// reference and a 2560x720 screen the ratios are 2 and 1: Expand gives 1, and a match of 0.5 gives
// 2^0.5, about 1.41.
float UILayout::CanvasScale(const Canvas& canvas, Vector2 screen) {
    const float rw = std::max(canvas.referenceResolution.x, 1.0f);
    const float rh = std::max(canvas.referenceResolution.y, 1.0f);
    if (canvas.screenMatchMode == ScreenMatchMode::Expand)
        return std::min(std::max(screen.x, 1.0f) / rw, std::max(screen.y, 1.0f) / rh);
    const float m = std::clamp(canvas.matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(std::max(screen.x, 1.0f) / rw);
    const float logH = std::log2(std::max(screen.y, 1.0f) / rh);
    return std::exp2(logW + (logH - logW) * m);
}

UIRect UILayout::ChildRect(const RectTransform& rt, const UIRect& parent, Vector2 parentScale,
                           Vector2 ownScale) {
    const float ax0 = parent.x + parent.width * rt.anchorMin.x;
    const float ay0 = parent.y + parent.height * rt.anchorMin.y;
    const float ax1 = parent.x + parent.width * rt.anchorMax.x;
    const float ay1 = parent.y + parent.height * rt.anchorMax.y;
    const Vector2 offset = rt.anchoredPosition();
    // The unscaled rect: the anchors' span plus the size delta, both in the parent's space.
    const float w = (ax1 - ax0) + rt.sizeDelta.x * parentScale.x;
    const float h = (ay1 - ay0) + rt.sizeDelta.y * parentScale.y;
    // The pivot sits at the anchor reference point (the anchors' rect at the pivot fraction)
    // plus the anchored position, which is in the parent's space: the object's own scale
    // does not move it.
    const float px = ax0 + (ax1 - ax0) * rt.pivot.x + offset.x * parentScale.x;
    const float py = ay0 + (ay1 - ay0) * rt.pivot.y + offset.y * parentScale.y;
    // The object's own scale shrinks or grows the rect about its pivot.
    const float sw = w * ownScale.x, sh = h * ownScale.y;
    // With a parent from 0 to 100, both anchors and the pivot at 0.5, a size delta of 20, an
    // offset of 10 and an own scale of 2, the pivot is at 60 and the width 40, so x is 40.
    return UIRect{px - rt.pivot.x * sw, py - rt.pivot.y * sh, sw, sh};
}

std::optional<UIElement> UILayout::Locate(const GameObject& object, Vector2 screen) {
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    // The climb goes on past the first canvas and overwrites it, so the outermost one remains at
    // the end.
    for (const GameObject* o = &object; o != nullptr; o = o->parentObject()) {
        chain.push_back(o);
        if (const auto* c = o->GetComponent<Canvas>())
            canvas = c;
    }
    if (canvas == nullptr)
        return std::nullopt;
    // The outermost canvas sets the scale; lay out from it down to the object.
    while (chain.back() != &canvas->gameObject())
        chain.pop_back();
    float scale = 1;
    WalkState s = CanvasRoot(*canvas, screen, scale);
    // The last entry of the chain is the canvas itself, which CanvasRoot has already handled, so
    // the descent starts one below it. For the canvas object itself the loop does not run.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it)
        s = Descend(**it, s);
    return ToElement(const_cast<GameObject&>(object), s, scale);
}

void UILayout::Walk(const Engine& engine, Vector2 screen,
                    const std::function<void(const UIElement&)>& visit) {
    std::vector<Canvas*> roots;
    for (Canvas* c : engine.Active<Canvas>()) {
        const GameObject* parent = c->gameObject().parentObject();
        // A canvas nested under another is reached through its root's tree; listing it here as
        // well would visit its subtree twice.
        if (parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr) {
            roots.push_back(c);
        }
    }
    // The stable sort keeps canvases of equal sortingOrder in the order the engine listed them.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : roots) {
        float scale = 1;
        const WalkState s = CanvasRoot(*c, screen, scale);
        WalkTree(c->gameObject(), s, scale, visit);
    }
}

}  // namespace platform
