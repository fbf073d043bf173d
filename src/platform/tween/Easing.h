#pragma once

#include "platform/tween/Ease.h"

namespace platform {

// The easing equations (Robert Penner's, as Tweeny ships them, plus Punch and Spring).
class Easing {
public:
    // The eased fraction at time fraction t. t in [0, 1]; values outside are clamped. Every
    // curve gives exactly 0 at t = 0 and exactly 1 at t = 1, except Punch, which gives 0 at
    // both ends. Between the ends Back and Elastic may leave [0, 1].
    static float Evaluate(Ease ease, float t);
};

}  // namespace platform
