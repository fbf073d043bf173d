/*
 * Checks color defaults, conversion to four bytes in r, g, b, a order, and componentwise
 * arithmetic. Channels may leave the 0 to 1 range during arithmetic; the byte conversion is what
 * clamps them.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Color, DefaultsToOpaqueBlack) {
    EXPECT_EQ(Color(), Color::Black());
    EXPECT_EQ(Color().a, 1);
    EXPECT_EQ(Color::Clear().a, 0);
}

TEST(Color, ToRGBA8ClampsAndRoundsHalvesToEven) {
    using Bytes = std::array<uint8_t, 4>;
    // 0.5 * 255 = 127.5 -> 128 (even); 0.999 * 255 = 254.7 rounds up, not down.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToRGBA8(), (Bytes{255, 128, 0, 255}));
    EXPECT_EQ(Color(0.999f, 0, 0, 0).ToRGBA8()[0], 255);
    EXPECT_EQ(Color(2, -1, 0.5f, 3).ToRGBA8(), (Bytes{255, 0, 128, 255}));
    EXPECT_EQ(Color::Yellow().ToRGBA8(), (Bytes{255, 235, 4, 255}));
}

TEST(Color, LerpAndArithmetic) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color::Gray());
    // The factor 2 is clamped to 1, so the result stops at white.
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), 2), Color::White());
    // Alpha is added like the other channels and not clamped, hence 2.
    EXPECT_EQ(Color::Red() + Color::Green(), Color(1, 1, 0, 2));
    EXPECT_EQ(Color::White() - Color::Blue(), Color(1, 1, 0, 0));
    // Gray has alpha 1, so the product halves the color and keeps its alpha.
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 1) * Color::Gray(), Color(0.5f, 0.25f, 0.125f, 1));
    EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace platform
