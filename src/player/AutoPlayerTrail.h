#pragma once

#include <cstddef>
#include <deque>

#include "platform/math/Vector3.h"

namespace Kestrune {

// The way the built-in player came: a point every kSpacing metres it walked, the latest
// kCapacity of them. A player the navigation mesh cannot lead out of where it is (a room the
// mesh leaves unjoined to the street, the end of a path that stops short) walks its own trail
// back: every point on it was walked, so the straight line between two points is walkable.
//
// Cost: O(1) a frame; at most kCapacity points held.
class AutoPlayerTrail {
public:
    static constexpr float kSpacing = 2.0f;  // metres between points
    static constexpr size_t kCapacity = 64;

    // Notes where the player is; adds a point once it is kSpacing from the last one.
    void Record(platform::Vector3 at);
    // The point to walk back to from `at`: the latest point more than `reached` metres away,
    // dropping the nearer ones. False when the trail is used up.
    bool Back(platform::Vector3 at, float reached, platform::Vector3& to);
    void Clear() { m_points.clear(); }
    size_t size() const { return m_points.size(); }
    const std::deque<platform::Vector3>& points() const { return m_points; }

private:
    std::deque<platform::Vector3> m_points;
};

}  // namespace Kestrune
