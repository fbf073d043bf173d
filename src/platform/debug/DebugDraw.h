#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

// Where services describe what they would like drawn for debugging (colliders, contacts,
// navigation polygons, agent paths), in world space (metres). DebugDrawRecorder keeps the
// primitives as a plain list per frame for the renderer.
class DebugDraw {
public:
    virtual ~DebugDraw() = default;
    virtual void Line(Vector3 from, Vector3 to, Color color) = 0;
    // An oriented box: centre, full edge lengths, rotation.
    virtual void Box(Vector3 center, Vector3 size, Quaternion rotation, Color color) = 0;
    // A wire sphere of `radius` metres.
    virtual void Sphere(Vector3 center, float radius, Color color) = 0;
};

}  // namespace platform
