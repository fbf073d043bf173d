#pragma once

#include <vector>

#include "platform/debug/DebugDraw.h"

namespace platform {

// One recorded primitive. Lines use `a` and `b`; boxes use `a` (centre), `b` (size) and
// `rotation`; spheres use `a` (centre) and `radius`.
struct DebugPrimitive {
    enum class Kind { Line, Box, Sphere };
    Kind kind = Kind::Line;
    Vector3 a;
    Vector3 b;
    Quaternion rotation;
    float radius = 0;
    Color color;
};

// Records primitives; the renderer reads primitives() once per frame and calls Clear().
class DebugDrawRecorder : public DebugDraw {
public:
    void Line(Vector3 from, Vector3 to, Color color) override;
    void Box(Vector3 center, Vector3 size, Quaternion rotation, Color color) override;
    void Sphere(Vector3 center, float radius, Color color) override;

    const std::vector<DebugPrimitive>& primitives() const { return m_primitives; }
    void Clear() { m_primitives.clear(); }

private:
    std::vector<DebugPrimitive> m_primitives;
};

}  // namespace platform
