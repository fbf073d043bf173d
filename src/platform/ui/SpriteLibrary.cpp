/*
 * Draws named sprites from signed distance functions and caches them. Get looks in the cache
 * first; on a miss ShapeFor picks a function for the name, and Rasterise samples it once per pixel
 * and turns the distance into alpha. Small primitives such as Box and Segment are combined with
 * Union and Subtract into the icons. They all work in the unit square with y up, and Rasterise
 * alone converts to pixels and to rows from the top.
 */
#include "platform/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/math/Vector2.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265f;
// Signed distance (negative inside) in a unit square with y up, 0..1 each way.
using Shape = std::function<float(Vector2)>;

float Circle(Vector2 p, Vector2 c, float r) {
    return Vector2::Distance(p, c) - r;
}

// The half extents include the rounding, so a larger round cuts the corners without moving the
// straight sides. With half 0.5 and round 0.3, the middle of a side is at distance 0, while the
// square's corner is at 0.42 - 0.3 = 0.12, outside.
float Box(Vector2 p, Vector2 c, Vector2 half, float round = 0) {
    const float dx = std::abs(p.x - c.x) - half.x + round;
    const float dy = std::abs(p.y - c.y) - half.y + round;
    const float outside = Vector2{std::max(dx, 0.0f), std::max(dy, 0.0f)}.magnitude();
    return outside + std::min(std::max(dx, dy), 0.0f) - round;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    // Clamping the projection to the segment gives round caps at both ends. The tiny minimum keeps
    // a zero-length segment from dividing by zero; it then acts as a circle around a.
    const float h = std::clamp(Vector2::Dot(pa, ba) / std::max(ba.sqrMagnitude(), 1e-6f), 0.f, 1.f);
    return (pa - ba * h).magnitude() - r;
}

float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Distance to the edges, negative when inside (either winding).
    auto edge = [](Vector2 q, Vector2 e0, Vector2 e1) { return Segment(q, e0, e1, 0); };
    const float d = std::min({edge(p, a, b), edge(p, b, c), edge(p, c, a)});
    auto side = [](Vector2 q, Vector2 e0, Vector2 e1) {
        return (e1.x - e0.x) * (q.y - e0.y) - (e1.y - e0.y) * (q.x - e0.x);
    };
    // Each cross product tells which side of an edge the point is on. Three equal signs mean
    // inside, and accepting both signs makes the corner order irrelevant; a zero, on an edge, fits
    // either case.
    const float s0 = side(p, a, b), s1 = side(p, b, c), s2 = side(p, c, a);
    const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    return inside ? -d : d;
}

// The sign stays right for combined shapes, but the size may no longer be the true distance to the
// outline.
float Union(float a, float b) {
    return std::min(a, b);
}
// Inside only where the point is in a and not in b.
float Subtract(float a, float b) {
    return std::max(a, -b);
}

// Each point is two triangles that meet along the line from the centre to the tip. The first tip
// is straight up, and the inner corners lie half a step to either side, 36 degrees for five
// points.
float Star(Vector2 p, Vector2 c, float outer, float inner, int points) {
    float d = 1e9f;
    for (int i = 0; i < points; ++i) {
        const float a0 = kPi / 2 + 2 * kPi * static_cast<float>(i) / static_cast<float>(points);
        const float a1 = a0 + kPi / static_cast<float>(points);
        const float a2 = a0 - kPi / static_cast<float>(points);
        const Vector2 tip = c + Vector2{std::cos(a0), std::sin(a0)} * outer;
        const Vector2 l = c + Vector2{std::cos(a1), std::sin(a1)} * inner;
        const Vector2 r = c + Vector2{std::cos(a2), std::sin(a2)} * inner;
        d = Union(d, Triangle(p, tip, l, c));
        d = Union(d, Triangle(p, tip, r, c));
    }
    return d;
}

float Gear(Vector2 p) {
    const Vector2 c{0.5f, 0.5f};
    float d = Circle(p, c, 0.3f);
    const Vector2 q = p - c;
    const float angle = std::atan2(q.y, q.x);
    const float sector = 2 * kPi / 8;
    // Snaps the angle to the nearest of eight tooth axes, so that turning the point back by it
    // lets one box stand for all the teeth. A point at 100 degrees snaps to 90 and is tested at
    // 10.
    const float a = std::round(angle / sector) * sector;
    const Vector2 axisP{q.x * std::cos(-a) - q.y * std::sin(-a),
                        q.x * std::sin(-a) + q.y * std::cos(-a)};
    // Measured from the gear's centre: the tooth starts at 0.28, inside the 0.3 disc, so the two
    // join without a gap.
    d = Union(d, Box(axisP, {0.36f, 0}, {0.08f, 0.07f}));
    // Cut last, so the hole goes through everything joined before it.
    return Subtract(d, Circle(p, c, 0.12f));
}

// The returned functions outlive this call, so they capture what they need by value. An unknown
// name gives an empty Shape, which Get tests for.
Shape ShapeFor(std::string_view name) {
    const Vector2 c{0.5f, 0.5f};
    if (name == "white")
        return [](Vector2) { return -1.0f; };
    // The 0.3 rounding is 19.2 pixels of 64, so it fits in the 20 pixel border that BorderOf
    // reports; change the two together.
    if (name == "panel")
        return [c](Vector2 p) { return Box(p, c, {0.5f, 0.5f}, 0.3f); };
    if (name == "circle" || name == "knob")
        return [c](Vector2 p) { return Circle(p, c, 0.48f); };
    // Taking the absolute distance and subtracting 0.05 turns the circle into a band, here from
    // radius 0.37 to 0.47. Other icons use the same step.
    if (name == "ring")
        return [c](Vector2 p) { return std::abs(Circle(p, c, 0.42f)) - 0.05f; };
    if (name == "star")
        return [](Vector2 p) { return Star(p, {0.5f, 0.47f}, 0.46f, 0.2f, 5); };
    if (name == "coin") {
        return [c](Vector2 p) {
            return Union(std::abs(Circle(p, c, 0.42f)) - 0.05f, Box(p, c, {0.06f, 0.2f}, 0.03f));
        };
    }
    if (name == "lock") {
        return [](Vector2 p) {
            const float body = Box(p, {0.5f, 0.35f}, {0.3f, 0.22f}, 0.05f);
            // The maximum keeps only the part of the ring above y = 0.55. The legs below the
            // ring's sides then reach into the body, whose top is at 0.57.
            const float shackle =
                std::max(std::abs(Circle(p, {0.5f, 0.6f}, 0.17f)) - 0.05f, 0.55f - p.y);
            const float legs = Union(Box(p, {0.33f, 0.58f}, {0.05f, 0.05f}),
                                     Box(p, {0.67f, 0.58f}, {0.05f, 0.05f}));
            return Subtract(Union(body, Union(shackle, legs)), Circle(p, {0.5f, 0.36f}, 0.05f));
        };
    }
    if (name == "play")
        return [](Vector2 p) { return Triangle(p, {0.25f, 0.15f}, {0.25f, 0.85f}, {0.85f, 0.5f}); };
    if (name == "pause") {
        return [](Vector2 p) {
            return Union(Box(p, {0.33f, 0.5f}, {0.1f, 0.33f}),
                         Box(p, {0.67f, 0.5f}, {0.1f, 0.33f}));
        };
    }
    if (name == "back") {
        return [](Vector2 p) {
            return Union(Triangle(p, {0.1f, 0.5f}, {0.45f, 0.82f}, {0.45f, 0.18f}),
                         Box(p, {0.62f, 0.5f}, {0.25f, 0.1f}));
        };
    }
    if (name == "gear")
        return Gear;
    if (name == "fire") {
        return [c](Vector2 p) {
            return Subtract(Union(std::abs(Circle(p, c, 0.3f)) - 0.06f,
                                  Union(Box(p, c, {0.46f, 0.04f}), Box(p, c, {0.04f, 0.46f}))),
                            Circle(p, c, 0.08f));
        };
    }
    if (name == "aim") {
        return [c](Vector2 p) {
            return Union(std::abs(Circle(p, c, 0.4f)) - 0.04f,
                         Union(std::abs(Circle(p, c, 0.18f)) - 0.04f, Circle(p, c, 0.05f)));
        };
    }
    if (name == "reload") {
        return [c](Vector2 p) {
            const Vector2 q = p - c;
            // The 1 forces the upper right quarter outside, opening a gap for the arrow head; the
            // -1 elsewhere never wins the maximum, as the band is at least -0.06.
            const float ring = std::max(std::abs(Circle(p, c, 0.32f)) - 0.06f,
                                        (q.x > 0 && q.y > 0) ? 1.0f : -1.0f);
            return Union(ring, Triangle(p, {0.5f, 0.95f}, {0.5f, 0.65f}, {0.72f, 0.8f}));
        };
    }
    if (name == "jump") {
        return [](Vector2 p) {
            return Union(Triangle(p, {0.5f, 0.9f}, {0.15f, 0.5f}, {0.85f, 0.5f}),
                         Box(p, {0.5f, 0.3f}, {0.12f, 0.22f}));
        };
    }
    if (name == "crouch") {
        return [](Vector2 p) {
            return Union(Triangle(p, {0.5f, 0.1f}, {0.15f, 0.5f}, {0.85f, 0.5f}),
                         Box(p, {0.5f, 0.7f}, {0.12f, 0.2f}));
        };
    }
    if (name == "grenade") {
        return [](Vector2 p) {
            return Union(Circle(p, {0.5f, 0.4f}, 0.3f),
                         Union(Box(p, {0.5f, 0.75f}, {0.1f, 0.08f}),
                               Segment(p, {0.6f, 0.78f}, {0.8f, 0.62f}, 0.03f)));
        };
    }
    if (name == "heart") {
        return [](Vector2 p) {
            return Union(Union(Circle(p, {0.33f, 0.62f}, 0.2f), Circle(p, {0.67f, 0.62f}, 0.2f)),
                         Triangle(p, {0.14f, 0.56f}, {0.86f, 0.56f}, {0.5f, 0.12f}));
        };
    }
    if (name == "pistol") {
        return [](Vector2 p) {
            return Union(Box(p, {0.5f, 0.65f}, {0.35f, 0.1f}, 0.02f),
                         Box(p, {0.3f, 0.4f}, {0.09f, 0.2f}, 0.03f));
        };
    }
    if (name == "rifle" || name == "sniper" || name == "shotgun") {
        // Half the barrel's length. It is worked out here because the name is only a view and must
        // not be captured for later use.
        const float barrel = name == "sniper" ? 0.5f : (name == "shotgun" ? 0.38f : 0.42f);
        const bool scope = name == "sniper";
        return [barrel, scope](Vector2 p) {
            float d = Box(p, {0.45f, 0.55f}, {barrel, 0.06f});
            d = Union(d, Box(p, {0.12f, 0.48f}, {0.1f, 0.1f}, 0.02f));
            d = Union(d, Box(p, {0.45f, 0.4f}, {0.05f, 0.12f}, 0.02f));
            if (scope)
                d = Union(d, Box(p, {0.5f, 0.68f}, {0.15f, 0.04f}, 0.03f));
            return d;
        };
    }
    if (name == "vignette") {
        // Clear in the middle, opaque at the corners: a full-screen tint that leaves the view.
        return [](Vector2 p) {
            const float r = std::sqrt((p.x - 0.5f) * (p.x - 0.5f) + (p.y - 0.5f) * (p.y - 0.5f));
            // Zero up to radius 0.22, then rising evenly: the middle of a side, at radius 0.5,
            // gets 0.28 / 0.5 = 0.56.
            const float alpha = std::clamp((r - 0.22f) / 0.5f, 0.0f, 1.0f);
            return (0.5f - alpha) / 64.0f;  // the rasteriser turns this back into `alpha`
        };
    }
    if (name == "knife") {
        return [](Vector2 p) {
            return Union(Triangle(p, {0.35f, 0.45f}, {0.95f, 0.5f}, {0.35f, 0.6f}),
                         Box(p, {0.2f, 0.5f}, {0.15f, 0.06f}, 0.03f));
        };
    }
    return nullptr;
}

std::unique_ptr<Sprite> Rasterise(std::string_view name, const Shape& shape) {
    auto s = std::make_unique<Sprite>();
    s->name = std::string(name);
    s->width = s->height = SpriteLibrary::kSpriteSize;
    s->border = SpriteLibrary::BorderOf(name);
    s->rgba.resize(static_cast<size_t>(s->width * s->height * 4));
    for (int y = 0; y < s->height; ++y) {
        for (int x = 0; x < s->width; ++x) {
            // Samples at pixel centres and flips y, so row 0 lies at the top, y = 0.992. The 64
            // here, in the coverage below and in the vignette must match kSpriteSize.
            const Vector2 p{(static_cast<float>(x) + 0.5f) / 64.0f,
                            1 - (static_cast<float>(y) + 0.5f) / 64.0f};
            // Scaled to pixels, the distance gives an edge ramp one pixel wide: half a pixel
            // inside is opaque, half a pixel outside is clear, and 0 gives alpha 128.
            const float coverage = std::clamp(0.5f - shape(p) * 64.0f, 0.0f, 1.0f);
            uint8_t* px = &s->rgba[static_cast<size_t>((y * s->width + x) * 4)];
            // Clear pixels are white as well, so filtering across an edge brings in no dark
            // colour.
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    }
    return s;
}

}  // namespace

const Sprite* SpriteLibrary::Get(std::string_view name) {
    if (auto it = m_cache.find(name); it != m_cache.end())
        return it->second.get();
    Shape shape = ShapeFor(name);
    // Unknown names are not cached, so each request for one goes through ShapeFor again.
    if (!shape)
        return nullptr;
    auto sprite = Rasterise(name, shape);
    // Taken before the move empties the unique_ptr. The sprite itself stays put on the heap, so
    // the pointer holds for as long as the cache keeps the entry.
    const Sprite* raw = sprite.get();
    m_cache.emplace(std::string(name), std::move(sprite));
    return raw;
}

// This list is separate from the names ShapeFor tests, so a new sprite has to be added to both.
const std::vector<std::string>& SpriteLibrary::Names() {
    static const std::vector<std::string> names = {
        "lock",   "star",  "coin",   "play",    "pause", "back",   "gear",    "fire",   "aim",
        "reload", "jump",  "crouch", "grenade", "heart", "pistol", "rifle",   "sniper", "shotgun",
        "knife",  "panel", "circle", "ring",    "knob",  "white",  "vignette"};
    return names;
}

}  // namespace platform
