#pragma once

#include <vector>

#include "platform/debug/DebugDrawRecorder.h"
#include "platform/render/RenderFrame.h"

namespace platform {

// Turns debug-draw primitives into line segments: boxes as their 12 edges, spheres as three
// great circles.
class DebugLines {
public:
    static void Append(const std::vector<DebugPrimitive>& primitives,
                       std::vector<RenderFrame::Line>& out);
};

}  // namespace platform
