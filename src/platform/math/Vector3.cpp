/*
 * Moves, smooths, projects and rotates 3D vectors without keeping state; the velocity of
 * SmoothDamp lives with the caller, who must pass the same variable back on each step. Degenerate
 * input such as zero lengths or parallel directions is caught before the divisions it would upset.
 */
#include "platform/math/Vector3.h"

namespace platform {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    // From the origin toward (0, 0, 10), a step of 3 gives (0, 0, 3) and a step of -3 gives (0, 0,
    // -3).
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // Written as a negation so that a NaN step also returns here; currentVelocity stays as it was.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715 = 0.3683, against 0.3679.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTarget = target;
    // Limiting the offset limits the speed: maxSpeed 10 with smoothTime 0.5 lets the spring see at
    // most 5 units. The target is then moved to match, so the arrival test needs the saved
    // original.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Arrive exactly rather than ring around the target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // A leftover velocity would carry the next call off the target again.
        currentVelocity = Zero();
    }
    return output;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // Cross(from, to) reverses when the two are swapped, which supplies the sign: Forward to Right
    // about Up is +90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < 1e-30f) {
        return Zero();
    }
    // Dividing by the squared length makes a unit normal unnecessary: (3, 4, 0) on (0, 2, 0) gives
    // 8 / 4 = 2, hence (0, 4, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sqrLength = v.sqrMagnitude();
    if (sqrLength > maxLength * maxLength) {
        return v / std::sqrt(sqrLength) * maxLength;
    }
    return v;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    if (lengthA < 1e-5f || lengthB < 1e-5f) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    const float cosine = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    const float length = lengthA + (lengthB - lengthA) * t;
    // For nearly equal directions the perpendicular below would be mostly rounding error, so a
    // normalized lerp stands in.
    if (angle < 1e-4f) {
        return LerpUnclamped(dirA, dirB, t).normalized() * length;
    }
    // Rotate within the plane of a and b; opposite directions have no such plane, so any
    // perpendicular will do.
    Vector3 perpendicular = dirB - dirA * cosine;
    if (perpendicular.sqrMagnitude() < 1e-10f) {
        // Crossing with Right would vanish for a dirA along X, so Up is used there.
        perpendicular = Cross(dirA, Mathf::Abs(dirA.x) < 0.9f ? Right() : Up());
    }
    perpendicular.Normalize();
    const float turned = angle * t;
    // Halfway from (1, 0, 0) to (0, 2, 0) the turn is 45 degrees and the length 1.5, about (1.06,
    // 1.06, 0).
    return (dirA * std::cos(turned) + perpendicular * std::sin(turned)) * length;
}

}  // namespace platform
