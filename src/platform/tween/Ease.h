#pragma once

#include <cstdint>

namespace platform {

// Easing curves of the tween system: how the eased fraction of a tween (0 at its start, 1 at
// its end) follows the fraction of its time. The In forms start slowly, the Out forms end
// slowly, the InOut forms do both. Back and Elastic overshoot (values outside 0..1); Bounce
// stays inside. Punch goes out towards the end value and settles back on the start value;
// Spring overshoots the end value a few times and settles on it.
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
    Punch,
    Spring,
};

// The easing of a tween whose caller does not choose one.
inline constexpr Ease kDefaultEase = Ease::Linear;

}  // namespace platform
