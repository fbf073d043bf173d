#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/UIDrawList.h"

namespace platform {

class Engine;
struct UIElement;

// Turns the canvases of the active scenes into drawing commands, in hierarchy order.
class CanvasDrawer {
public:
    static void Build(const Engine& engine, Vector2 screenSize, UIDrawList& out);

private:
    static void AddImage(const UIElement& e, UIDrawList& out);
    static void AddText(const UIElement& e, UIDrawList& out);
};

}  // namespace platform
