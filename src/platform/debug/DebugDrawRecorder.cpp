/*
 * Turns each draw call into one DebugPrimitive appended to a single list in call order, filling
 * the fields a shape has no use for with neutral values such as a zero radius.
 */
#include "platform/debug/DebugDrawRecorder.h"

namespace platform {

void DebugDrawRecorder::Line(Vector3 from, Vector3 to, Color color) {
    m_primitives.push_back(
        {DebugPrimitive::Kind::Line, from, to, Quaternion::Identity(), 0, color});
}

void DebugDrawRecorder::Box(Vector3 center, Vector3 size, Quaternion rotation, Color color) {
    m_primitives.push_back({DebugPrimitive::Kind::Box, center, size, rotation, 0, color});
}

void DebugDrawRecorder::Sphere(Vector3 center, float radius, Color color) {
    m_primitives.push_back(
        {DebugPrimitive::Kind::Sphere, center, Vector3{}, Quaternion::Identity(), radius, color});
}

}  // namespace platform
