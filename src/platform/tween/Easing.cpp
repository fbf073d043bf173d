/*
 * Maps an easing and a time fraction to the eased fraction. Evaluate settles the two ends itself
 * and hands what lies between to Curved, which passes on what it has no case for to Polynomial.
 * The library curves are run from 0 to 1, so their result is the fraction itself.
 */
#include "platform/tween/Easing.h"

#include <cmath>

#include "platform/tween/TweenyEasing.h"

namespace platform {

namespace {

using E = tweeny::easing;
constexpr float kPi = 3.14159265358979f;

// Out towards 1, then a decaying shake back to 0.
float Punch(float t) {
    const float decay = (1 - t) * (1 - t);
    return decay * std::sin(t * kPi * 5);
}

// Overshoots 1 a few times with shrinking swings, settling on 1.
float Spring(float t) {
    const float swing = std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f);
    return (swing + t) * (1 + 1.2f * (1 - t));
}

// The float end points matter: run returns their type, so integers would give whole numbers.
// InQuad at 0.5 gives 0.25 and OutQuad 0.75.
float Polynomial(Ease ease, float t) {
    switch (ease) {
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.f, 1.f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.f, 1.f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.f, 1.f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.f, 1.f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.f, 1.f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.f, 1.f);
        case Ease::InQuart:
            return E::quarticIn.run(t, 0.f, 1.f);
        case Ease::OutQuart:
            return E::quarticOut.run(t, 0.f, 1.f);
        case Ease::InOutQuart:
            return E::quarticInOut.run(t, 0.f, 1.f);
        case Ease::InQuint:
            return E::quinticIn.run(t, 0.f, 1.f);
        case Ease::OutQuint:
            return E::quinticOut.run(t, 0.f, 1.f);
        case Ease::InOutQuint:
            return E::quinticInOut.run(t, 0.f, 1.f);
        // Linear arrives here, and so would an enumerator with no case in either switch: it would
        // move linearly without any error.
        default:
            return E::linear.run(t, 0.f, 1.f);
    }
}

// Tried first; the default at the end leads on to Polynomial, so a new curve needs a case in just
// one of the two.
float Curved(Ease ease, float t) {
    switch (ease) {
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.f, 1.f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.f, 1.f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.f, 1.f);
        case Ease::InExpo:
            return E::exponentialIn.run(t, 0.f, 1.f);
        case Ease::OutExpo:
            return E::exponentialOut.run(t, 0.f, 1.f);
        case Ease::InOutExpo:
            return E::exponentialInOut.run(t, 0.f, 1.f);
        case Ease::InCirc:
            return E::circularIn.run(t, 0.f, 1.f);
        case Ease::OutCirc:
            return E::circularOut.run(t, 0.f, 1.f);
        case Ease::InOutCirc:
            return E::circularInOut.run(t, 0.f, 1.f);
        case Ease::InBack:
            return E::backIn.run(t, 0.f, 1.f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.f, 1.f);
        case Ease::InOutBack:
            return E::backInOut.run(t, 0.f, 1.f);
        case Ease::InBounce:
            return E::bounceIn.run(t, 0.f, 1.f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.f, 1.f);
        case Ease::InOutBounce:
            return E::bounceInOut.run(t, 0.f, 1.f);
        case Ease::InElastic:
            return E::elasticIn.run(t, 0.f, 1.f);
        case Ease::OutElastic:
            return E::elasticOut.run(t, 0.f, 1.f);
        case Ease::InOutElastic:
            return E::elasticInOut.run(t, 0.f, 1.f);
        case Ease::Punch:
            return Punch(t);
        case Ease::Spring:
            return Spring(t);
        default:
            return Polynomial(ease, t);
    }
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // The ends are pinned rather than computed: the exponential curves only approach them
    // (2^-10 off), and a tween must start and end exactly on its values.
    if (!(t > 0))
        return 0;  // NaN lands here too
    // Punch is the one curve that ends where it began.
    if (t >= 1)
        return ease == Ease::Punch ? 0 : 1;
    // Here t lies strictly between 0 and 1, as Spring's power needs.
    return Curved(ease, t);
}

}  // namespace platform
