/*
 * Checks the easing curves against values worked out by hand, then the rules that hold at and
 * beyond the ends of the time range. A table of points feeds one parameterized test, which calls
 * Easing::Evaluate for each and allows a small rounding error. The end points are compared exactly
 * instead, so a finished tween lands on its target and not just near it. The last tests fix the
 * default ease and the names by which data refers to the enumerators.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "platform/core/EnumTable.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Easing.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenTypes.h"

using namespace platform;

namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;  // worked out by hand from the curve's equation
};

void PrintTo(const EasePoint& p, std::ostream* os) {
    *os << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

class EasingValues : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EasingValues, MatchesTheEquation) {
    const EasePoint& p = GetParam();
    // The expected values are rounded to about seven decimals, so an exact comparison would fail
    // on the irrational ones.
    EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 2e-5f)
        << "ease " << static_cast<int>(p.ease) << " at t = " << p.t;
}

// Many rows can be checked against each other. OutQuad at 0.5 is 1 - InQuad(0.5) = 0.75, and
// InOutQuad at 0.25 is InQuad(0.5) / 2 = 0.125, mirrored at 0.75 to 0.875. InOutBack and
// InOutElastic are not such halves, as their constants differ from those of the In curves.
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingValues,
    ::testing::Values(
        EasePoint{Ease::Linear, 0.25f, 0.25f}, EasePoint{Ease::InQuad, 0.5f, 0.25f},
        EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
        EasePoint{Ease::InOutQuad, 0.75f, 0.875f}, EasePoint{Ease::InCubic, 0.5f, 0.125f},
        EasePoint{Ease::OutCubic, 0.5f, 0.875f}, EasePoint{Ease::InOutCubic, 0.25f, 0.0625f},
        EasePoint{Ease::InQuart, 0.5f, 0.0625f}, EasePoint{Ease::OutQuart, 0.5f, 0.9375f},
        EasePoint{Ease::InOutQuart, 0.25f, 0.03125f}, EasePoint{Ease::InQuint, 0.5f, 0.03125f},
        EasePoint{Ease::OutQuint, 0.5f, 0.96875f}, EasePoint{Ease::InOutQuint, 0.75f, 0.984375f},
        EasePoint{Ease::InSine, 0.5f, 0.2928932f},   // 1 - cos(pi/4)
        EasePoint{Ease::OutSine, 0.5f, 0.7071068f},  // sin(pi/4)
        EasePoint{Ease::InOutSine, 0.25f, 0.1464466f},
        EasePoint{Ease::InExpo, 0.5f, 0.03125f},  // 2^-5
        EasePoint{Ease::OutExpo, 0.5f, 0.96875f}, EasePoint{Ease::InOutExpo, 0.25f, 0.015625f},
        EasePoint{Ease::InCirc, 0.5f, 0.1339746f},  // 1 - sqrt(3/4)
        EasePoint{Ease::OutCirc, 0.5f, 0.8660254f}, EasePoint{Ease::InOutCirc, 0.25f, 0.0669873f},
        EasePoint{Ease::InBack, 0.5f, -0.0876975f},  // s = 1.70158
        EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
        EasePoint{Ease::InOutBack, 0.25f, -0.0996818f},  // s = 1.70158 * 1.525
        EasePoint{Ease::OutBounce, 0.2f, 0.3025f},       // 7.5625 t^2
        EasePoint{Ease::OutBounce, 0.5f, 0.765625f}, EasePoint{Ease::InBounce, 0.5f, 0.234375f},
        EasePoint{Ease::InOutBounce, 0.25f, 0.1171875f},
        EasePoint{Ease::InElastic, 0.5f, -0.015625f},  // -2^-5 sin(-5pi/6 ...)
        EasePoint{Ease::OutElastic, 0.5f, 1.015625f},
        EasePoint{Ease::InOutElastic, 0.25f, 0.0119694f},
        EasePoint{Ease::Punch, 0.1f, 0.81f},  // (1-t)^2 sin(5 pi t)
        EasePoint{Ease::Punch, 0.5f, 0.25f}, EasePoint{Ease::Spring, 0.25f, 0.6633367f},
        EasePoint{Ease::Spring, 0.5f, 1.0510158f}));

TEST(Easing, EveryCurveStartsOnZeroAndEndsOnOneExactly) {
    // Relies on the enumerators running from 0 without gaps and on Spring being the last; an ease
    // added after it needs a new bound here.
    for (int i = 0; i <= static_cast<int>(Ease::Spring); ++i) {
        const auto ease = static_cast<Ease>(i);
        // Punch swings out and comes back, so its factor (1-t)^2 brings it to 0 at the end.
        const float end = ease == Ease::Punch ? 0.f : 1.f;
        // The bare equation is not enough for some curves: 2^(10(t-1)) gives 1/1024 at t = 0, not
        // 0.
        EXPECT_EQ(Easing::Evaluate(ease, 0), 0.f) << "ease " << i;
        EXPECT_EQ(Easing::Evaluate(ease, 1), end) << "ease " << i;
    }
}

TEST(Easing, TimeOutsideTheRangeIsClamped) {
    EXPECT_EQ(Easing::Evaluate(Ease::OutBack, -0.5f), 0.f);
    // It is the time that is clamped, not the result: OutBack still rises above 1 inside the
    // range, as at 0.5 in the table.
    EXPECT_EQ(Easing::Evaluate(Ease::OutBack, 3.f), 1.f);
    // NaN compares false with everything, so a plain pair of range checks would let it through.
    EXPECT_EQ(Easing::Evaluate(Ease::InQuad, std::numeric_limits<float>::quiet_NaN()), 0.f);
}

TEST(Easing, DefaultIsLinear) {
    EXPECT_EQ(kDefaultEase, Ease::Linear);
}

TEST(TweenTypes, DataNamesTheEnumerators) {
    TypeRegistry registry;
    RegisterTweenTypes(registry);
    EXPECT_EQ(EnumTable<Ease>::Parse("OutBack"), Ease::OutBack);
    EXPECT_EQ(EnumTable<Ease>::Parse("InExpo"), Ease::InExpo);
    EXPECT_EQ(EnumTable<Ease>::NameOf(Ease::Spring), "Spring");
    EXPECT_EQ(EnumTable<LoopType>::Parse("PingPong"), LoopType::PingPong);
    // An unknown name gives an empty optional, not a default ease.
    EXPECT_FALSE(EnumTable<Ease>::Parse("easeOutBack").has_value());
}

}  // namespace
