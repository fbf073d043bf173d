/*
 * Checks that a seed fixes the whole sequence, that draws stay within their bounds, and that the
 * random points have the right lengths. Each generator object carries its own state, so results
 * depend on the seed and on the order of calls made on it.
 */
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace platform {
namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float x = a.value();
        EXPECT_EQ(x, b.value());
        differs = differs || x != c.value();
    }
    EXPECT_TRUE(differs);
    // Reseeding restarts both generators, whatever they have drawn before.
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

// The mapping from engine output is ours, not the standard library's, so a seed replays the
// same on every platform: the first draw of mt19937 seeded 5489 is 3499211612.
TEST(Random, ValueMapsTheRawDrawOntoZeroToOne) {
    // The raw 32-bit draw is divided by 2^32 - 1, here giving about 0.8147, so the largest draw
    // maps to 1 itself.
    EXPECT_NEAR(Random(5489).value(), 3499211612.0 / 4294967295.0, 1e-7);
}

TEST(Random, RangesStayInBounds) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const float f = r.Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        const int n = r.Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        seen.insert(n);
        // The first bound is included and the second excluded even when reversed, so Range(5, 2)
        // yields 3, 4 or 5.
        const int reversed = r.Range(5, 2);
        ASSERT_GT(reversed, 2);
        ASSERT_LE(reversed, 5);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(r.Range(5, 5), 5);
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int.
    EXPECT_EQ(r.Range(-2147483647 - 1, -2147483647 - 1), -2147483647 - 1);
    // This span is 2^32 - 1, which overflows if the bounds are subtracted as ints.
    const int wide = r.Range(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
}

TEST(Random, GeometricDraws) {
    Random r(9);
    for (int i = 0; i < 500; ++i) {
        ASSERT_LE(r.insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_LE(r.insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(r.onUnitSphere().magnitude(), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace platform
