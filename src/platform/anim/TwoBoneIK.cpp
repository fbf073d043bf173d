/*
 * Poses a three-joint chain by turning its upper and middle joints, and separately blends the
 * rotation of the end joint. World poses are composed from the parent downward with BoneWorld, and
 * each result goes back as a local rotation by taking out the parent's world rotation. The upper
 * joint has to be turned first, because the middle joint's pose is then worked out again from it.
 * Solving the chain also carries the end round with it, so an end rotation wanted in world space
 * is applied afterwards.
 */
#include "platform/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/BoneWorld.h"

namespace platform {

namespace {

constexpr float kTiny = 1e-6f;

// A unit direction perpendicular to `axis` (unit) toward `toward`; any perpendicular when
// `toward` lies on the axis.
Vector3 Perpendicular(Vector3 axis, Vector3 toward) {
    Vector3 p = Vector3::ProjectOnPlane(toward, axis);
    // When the hint is within about 0.001 of the axis its sideways part has no usable direction.
    // Up replaces it unless the axis is itself nearly vertical, where Up would project to almost
    // nothing, so Forward is used.
    if (p.sqrMagnitude() < kTiny)
        p = Vector3::ProjectOnPlane(std::abs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Forward(),
                                    axis);
    return p.normalized();
}

}  // namespace

void SolveTwoBoneIK(Transform& upper, Transform& middle, Transform& end, Vector3 goal, Vector3 hint,
                    float weight) {
    weight = Mathf::Clamp01(weight);
    if (!(weight > 0))
        return;
    const BoneWorld base = BoneWorld::Of(upper.parent());
    BoneWorld u = base.Child(upper);
    BoneWorld m = u.Child(middle);
    BoneWorld e = m.Child(end);
    const Vector3 a = u.position, b = m.position, c = e.position;
    const float upperLength = Vector3::Distance(a, b);
    const float lowerLength = Vector3::Distance(b, c);
    if (upperLength < kTiny || lowerLength < kTiny)
        return;
    const Vector3 target = Vector3::LerpUnclamped(c, goal, weight);
    const Vector3 toTarget = target - a;
    float distance = toTarget.magnitude();
    if (distance < kTiny)
        return;
    const Vector3 axis = toTarget / distance;
    // Keeps a triangle possible: bones of 0.5 and 0.4 allow distances from 0.1 to 0.9, so a goal 2
    // away is solved at 0.9. The added kTiny keeps the divisor below above zero when both bones
    // are equally long.
    distance = std::clamp(distance, std::abs(upperLength - lowerLength) + kTiny,
                          upperLength + lowerLength);
    // The middle joint, by the law of cosines, in the plane of the axis and the hint.
    const float cosUpper =
        std::clamp((upperLength * upperLength + distance * distance - lowerLength * lowerLength) /
                       (2 * upperLength * distance),
                   -1.0f, 1.0f);
    const float sinUpper = std::sqrt(std::max(0.0f, 1 - cosUpper * cosUpper));
    const Vector3 bend = Perpendicular(axis, hint - a);
    // With lengths 3 and 4 and distance 5, cosUpper is (9 + 25 - 16) / 30 = 0.6 and sinUpper 0.8,
    // which puts the middle 1.8 along the axis and 2.4 toward the hint.
    const Vector3 newMiddle = a + axis * (upperLength * cosUpper) + bend * (upperLength * sinUpper);
    const Vector3 newEnd = a + axis * distance;

    // Swing the upper bone onto the new middle, then the middle bone onto the new end.
    u.rotation = Quaternion::FromToRotation(b - a, newMiddle - a) * u.rotation;
    upper.SetLocalRotation(Conjugate(base.rotation) * u.rotation);
    m = u.Child(middle);
    e = m.Child(end);
    const Vector3 from = e.position - m.position, to = newEnd - m.position;
    if (from.sqrMagnitude() < kTiny || to.sqrMagnitude() < kTiny)
        return;
    m.rotation = Quaternion::FromToRotation(from, to) * m.rotation;
    middle.SetLocalRotation(Conjugate(u.rotation) * m.rotation);
}

void SolveEndRotation(Transform& end, Quaternion goal, float weight) {
    weight = Mathf::Clamp01(weight);
    if (!(weight > 0))
        return;
    const Quaternion parent = BoneWorld::Of(end.parent()).rotation;
    const Quaternion now = parent * end.localRotation();
    end.SetLocalRotation(Conjugate(parent) * Quaternion::Slerp(now, goal.normalized(), weight));
}

}  // namespace platform
