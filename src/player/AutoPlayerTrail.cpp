/*
 * Keeps the walked points oldest first and hands them back from the newest end, measuring distance
 * flat so that height differences on stairs or slopes don't count.
 */
#include "player/AutoPlayerTrail.h"

namespace Kestrune {

namespace {
float FlatDistance(platform::Vector3 a, platform::Vector3 b) {
    a.y = 0;
    b.y = 0;
    return platform::Vector3::Distance(a, b);
}
}  // namespace

void AutoPlayerTrail::Record(platform::Vector3 at) {
    if (!m_points.empty() && FlatDistance(at, m_points.back()) < kSpacing)
        return;
    m_points.push_back(at);
    if (m_points.size() > kCapacity)
        m_points.pop_front();
}

bool AutoPlayerTrail::Back(platform::Vector3 at, float reached, platform::Vector3& to) {
    // Dropped points are gone for good, so repeated calls while walking step back along the trail.
    while (!m_points.empty() && FlatDistance(at, m_points.back()) <= reached)
        m_points.pop_back();
    if (m_points.empty())
        return false;
    to = m_points.back();
    return true;
}

}  // namespace Kestrune
