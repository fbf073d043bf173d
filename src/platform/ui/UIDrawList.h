#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace platform {

struct UIVertex {
    Vector2 position;  // screen pixels, origin bottom-left
    Vector2 uv;        // 0..1, v up
    Color color;
};

// Triangles with one texture: "" = plain colour, a SpriteLibrary name, or "rt:<name>" for a
// camera's target texture.
struct UITriangles {
    std::string texture;
    std::vector<UIVertex> vertices;  // three per triangle
};

// A run of text laid out by the renderer inside `rect`.
struct UIText {
    std::string text;
    UIRect rect;
    float pixelSize = 24;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    Color color = Color::White();
};

struct UIDrawCommand {
    enum class Kind { Triangles, Text } kind = Kind::Triangles;
    UITriangles triangles;
    UIText text;
};

// The UI of one frame as a list of drawing commands in order (later on top); built by
// CanvasDrawer without GL, drawn by the renderer.
struct UIDrawList {
    std::vector<UIDrawCommand> commands;
};

}  // namespace platform
