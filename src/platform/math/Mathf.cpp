/*
 * Implements rounding, angle stepping and damped motion. The angle methods build on DeltaAngle, so
 * they share its choice of the shortest way. SmoothDamp keeps its only state in the caller's
 * currentVelocity, which must be passed back on the next step.
 */
#include "platform/math/Mathf.h"

namespace platform {

float Mathf::Round(float f) {
    const float lower = std::floor(f);
    const float fraction = f - lower;
    if (fraction < 0.5f) {
        return lower;
    }
    if (fraction > 0.5f) {
        return lower + 1.0f;
    }
    // A tie: pick whichever neighbour is even.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 Repeat gives 340, which becomes -20.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        // Returns the target as given, whereas stepping may leave the 0 to 360 range: 350 toward
        // 10 heads for 370.
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of exp(-x); x = 1 gives about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Kept for the arrival test, because the speed cap below moves target closer.
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Arrive exactly rather than ring around the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

}  // namespace platform
