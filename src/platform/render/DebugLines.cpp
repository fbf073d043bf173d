/*
 * Expands debug primitives into coloured segments, added after whatever the caller's list already
 * holds. A line is copied as it is, while boxes and spheres go to helpers that place points around
 * the centre p.a and join them. Each primitive adds 1, 12 or 72 segments.
 */
#include "platform/render/DebugLines.h"

#include <cmath>

namespace platform {

namespace {

void BoxLines(const DebugPrimitive& p, std::vector<RenderFrame::Line>& out) {
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index pick the side on x, y and z, and b holds full edge lengths:
        // corner 5 is +x, -y, +z.
        const Vector3 local{(i & 1 ? 0.5f : -0.5f) * p.b.x, (i & 2 ? 0.5f : -0.5f) * p.b.y,
                            (i & 4 ? 0.5f : -0.5f) * p.b.z};
        c[i] = p.a + p.rotation * local;
    }
    for (int i = 0; i < 8; ++i) {
        for (int bit : {1, 2, 4}) {
            // Corners sharing an edge differ in one bit; starting where it is clear adds each edge
            // once.
            if ((i & bit) == 0)
                out.push_back({c[i], c[i | bit], p.color});
        }
    }
}

void SphereLines(const DebugPrimitive& p, std::vector<RenderFrame::Line>& out) {
    constexpr int kSteps = 24;
    for (int axis = 0; axis < 3; ++axis) {
        auto point = [&](int i) {
            // Steps are 15 degrees apart, and step 24 meets step 0 to close the circle.
            const float a = 6.2831853f * static_cast<float>(i) / kSteps;
            const float s = std::sin(a) * p.radius, co = std::cos(a) * p.radius;
            return p.a + (axis == 0   ? Vector3{0, s, co}
                          : axis == 1 ? Vector3{s, 0, co}
                                      : Vector3{s, co, 0});
        };
        for (int i = 0; i < kSteps; ++i)
            out.push_back({point(i), point(i + 1), p.color});
    }
}

}  // namespace

void DebugLines::Append(const std::vector<DebugPrimitive>& primitives,
                        std::vector<RenderFrame::Line>& out) {
    for (const DebugPrimitive& p : primitives) {
        switch (p.kind) {
            case DebugPrimitive::Kind::Line:
                out.push_back({p.a, p.b, p.color});
                break;
            case DebugPrimitive::Kind::Box:
                BoxLines(p, out);
                break;
            case DebugPrimitive::Kind::Sphere:
                SphereLines(p, out);
                break;
        }
    }
}

}  // namespace platform
