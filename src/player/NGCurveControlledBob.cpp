/*
 * Turns distance walked into a camera offset by reading one curve at two phases, one sideways and
 * one vertical. Setup must run first, because it stores the rest position, the stride length that
 * divides the speed, and the curve's length at which both phases wrap.
 */
#include "player/NGCurveControlledBob.h"

#include "platform/render/Camera.h"

namespace Kestrune {

platform::AnimationCurve NGCurveControlledBob::DefaultCurve() {
    platform::AnimationCurve curve;
    curve.keys = {{0, 0}, {0.5f, 1}, {1, 0}, {1.5f, -1}, {2, 0}};
    return curve;
}

void NGCurveControlledBob::Setup(platform::Camera& camera, float bobBaseInterval) {
    m_BobBaseInterval = bobBaseInterval;
    m_OriginalCameraPosition = camera.transform().localPosition();
    m_Time = Bobcurve.keys.empty() ? 0 : Bobcurve.keys.back().time;
}

platform::Vector3 NGCurveControlledBob::DoHeadBob(float speed, float dt) {
    const float x =
        m_OriginalCameraPosition.x + Bobcurve.Evaluate(m_CyclePositionX) * HorizontalBobRange;
    const float y =
        m_OriginalCameraPosition.y + Bobcurve.Evaluate(m_CyclePositionY) * VerticalBobRange;
    // Phases advance after sampling, so the first call returns the curve's start. At speed 5, a
    // 0.02 s step and interval 5, x gains 0.02.
    m_CyclePositionX += speed * dt / m_BobBaseInterval;
    m_CyclePositionY += speed * dt / m_BobBaseInterval * VerticaltoHorizontalRatio;
    // Subtracting the length keeps the overshoot: 2.03 on a curve of length 2 becomes 0.03, so the
    // sway does not jump.
    if (m_CyclePositionX > m_Time)
        m_CyclePositionX -= m_Time;
    if (m_CyclePositionY > m_Time)
        m_CyclePositionY -= m_Time;
    return platform::Vector3{x, y, 0};
}

}  // namespace Kestrune
