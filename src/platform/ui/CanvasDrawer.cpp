/*
 * Turns the UI elements visited by UILayout::Walk into a flat list of draw commands. For each
 * element the image is added before the text, so a text lies over an image on the same object.
 * Both take their colour from Tint, which mixes in the button state and the element's alpha. The
 * image helpers only append triangles to a vertex list; AddImage picks the helper and queues the
 * result.
 */
#include "platform/ui/CanvasDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

namespace platform {

namespace {

constexpr float kTau = 6.2831853f;

// Appends two triangles, a-b-d and a-d-e, sharing the diagonal a-d and wound the same way.
void Quad(std::vector<UIVertex>& v, float x0, float y0, float x1, float y1, float u0, float v0,
          float u1, float v1, Color c) {
    const UIVertex a{{x0, y0}, {u0, v0}, c}, b{{x1, y0}, {u1, v0}, c};
    const UIVertex d{{x1, y1}, {u1, v1}, c}, e{{x0, y1}, {u0, v1}, c};
    v.insert(v.end(), {a, b, d, a, d, e});
}

// Draws nine quads whose corners keep their size while the edges and middle stretch.
void Sliced(std::vector<UIVertex>& v, const UIRect& r, float borderPx, float borderUv, Color c) {
    // Capped at half the rect so opposite borders never cross: a 16 px border on a rect 20 px wide
    // shrinks to 10, leaving a middle of zero width.
    const float b = std::min({borderPx, r.width / 2, r.height / 2});
    const float xs[4] = {r.x, r.x + b, r.x + r.width - b, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - b, r.y + r.height};
    const float us[4] = {0, borderUv, 1 - borderUv, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Quad(v, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], us[j], us[i + 1], us[j + 1], c);
        }
    }
}

// A pie of `fill` of a full turn, clockwise from the top, as a triangle fan.
void Radial(std::vector<UIVertex>& v, const UIRect& r, float fill, Color c) {
    // A full turn takes 64 triangles and a quarter 16; a tiny fill still gets one.
    const int steps = std::max(1, static_cast<int>(std::ceil(fill * 64)));
    const Vector2 centre = r.center();
    auto at = [&](float angle) {
        // Stretch the unit circle's square [-1,1] to the rect; the sprite clips the corners.
        const float s = std::sin(angle), co = std::cos(angle);
        // Pushes the point from the circle out to the square's edge. At 45 degrees sine and cosine
        // are both about 0.707, so k is about 1.414 and uv lands on the corner (1, 1). Sine and
        // cosine are never both 0, so the division holds.
        const float k = 1 / std::max(std::abs(s), std::abs(co));
        const Vector2 uv{0.5f + 0.5f * s * k, 0.5f + 0.5f * co * k};
        return UIVertex{{r.x + uv.x * r.width, r.y + uv.y * r.height}, uv, c};
    };
    const UIVertex mid{centre, {0.5f, 0.5f}, c};
    for (int i = 0; i < steps; ++i) {
        const float a0 = kTau * fill * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = kTau * fill * static_cast<float>(i + 1) / static_cast<float>(steps);
        v.insert(v.end(), {mid, at(a0), at(a1)});
    }
}

// Looks for a Button on the same object only. The disabled colour takes precedence over the
// pressed one, and it also applies when a canvas group above blocks the button.
Color Tint(const GameObject& object, Color c, float alpha) {
    if (const Button* b = object.GetComponent<Button>()) {
        if (!b->IsInteractable()) {
            c = c * b->disabledColor;
        } else if (b->isPressed()) {
            c = c * b->pressedColor;
        }
    }
    c.a *= alpha;
    return c;
}

}  // namespace

void CanvasDrawer::Build(const Engine& engine, Vector2 screen, UIDrawList& out) {
    // The caller's list is refilled, so commands from an earlier build must go first.
    out.commands.clear();
    UILayout::Walk(engine, screen, [&out](const UIElement& e) {
        AddImage(e, out);
        AddText(e, out);
    });
}

void CanvasDrawer::AddImage(const UIElement& e, UIDrawList& out) {
    const Image* image = e.object->GetComponent<Image>();
    if (image == nullptr || !image->enabled())
        return;
    const Color c = Tint(*e.object, image->color, e.alpha);
    if (c.a <= 0)
        return;
    UIDrawCommand cmd;
    cmd.triangles.texture = image->sprite;
    std::vector<UIVertex>& v = cmd.triangles.vertices;
    const UIRect& r = e.screenRect;
    const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
    switch (image->type) {
        case ImageType::Simple:
            Quad(v, r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, c);
            break;
        case ImageType::Sliced: {
            // The border keeps its size in canvas units, whatever the rect's size.
            const float border = static_cast<float>(SpriteLibrary::BorderOf(image->sprite));
            // The drawn border is scaled to screen pixels, while the texture border is a share of
            // the sprite's own size and so ignores the canvas scale.
            Sliced(v, r, border * e.canvasScale,
                   border / static_cast<float>(SpriteLibrary::kSpriteSize), c);
            break;
        }
        case ImageType::Filled:
            // The texture range is cut along with the rect, so the picture is uncovered and not
            // squeezed: a fill of 0.25 on a 200 px width draws 50 px with u from 0 to 0.25.
            if (image->fillMethod == FillMethod::Horizontal) {
                Quad(v, r.x, r.y, r.x + r.width * fill, r.y + r.height, 0, 0, fill, 1, c);
            } else if (image->fillMethod == FillMethod::Vertical) {
                Quad(v, r.x, r.y, r.x + r.width, r.y + r.height * fill, 0, 0, 1, fill, c);
            } else if (fill > 0) {
                Radial(v, r, fill, c);
            }
            break;
    }
    // A radial image with a fill of 0 adds no vertices and so gets no command.
    if (!v.empty())
        out.commands.push_back(std::move(cmd));
}

void CanvasDrawer::AddText(const UIElement& e, UIDrawList& out) {
    const Text* text = e.object->GetComponent<Text>();
    if (text == nullptr || !text->enabled() || text->text.empty())
        return;
    UIDrawCommand cmd;
    cmd.kind = UIDrawCommand::Kind::Text;
    cmd.text.text = text->text;
    cmd.text.rect = e.screenRect;
    // Sizes below 1 are raised to 1 before the canvas scale is applied.
    cmd.text.pixelSize = static_cast<float>(std::max(text->fontSize, 1)) * e.canvasScale;
    cmd.text.alignment = text->alignment;
    cmd.text.bold = text->bold;
    cmd.text.color = Tint(*e.object, text->color, e.alpha);
    out.commands.push_back(std::move(cmd));
}

}  // namespace platform
