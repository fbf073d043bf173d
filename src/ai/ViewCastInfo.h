#pragma once

#include "platform/math/Vector3.h"

namespace Kestrune::AI {

// What one ray of the view cone met: the obstacle (hit) or the end of the sight range.
struct ViewCastInfo {
    bool hit = false;
    platform::Vector3 point;
    float dst = 0;    // metres from the soldier
    float angle = 0;  // the ray's world yaw, degrees

    ViewCastInfo(bool hit_, platform::Vector3 point_, float dst_, float angle_)
        : hit(hit_), point(point_), dst(dst_), angle(angle_) {}
};

}  // namespace Kestrune::AI
