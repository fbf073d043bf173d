/*
 * Checks the matrix type against products and inverses worked out by hand. Vectors are columns, so
 * the right factor of a product acts first and the translation sits in the last column. Results
 * are applied through three methods: full points with a divide by w, points through the upper
 * three rows, and directions without translation. The projection and view tests fix the
 * conventions a renderer depends on: the camera looks down -Z and depth runs from -1 to 1.
 */
#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "MathExpect.h"

namespace platform {
namespace {

using math_test::Near;

// Uses EXPECT rather than ASSERT, so one call reports all the elements that are off, each with its
// row and column.
void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-5f) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            EXPECT_NEAR(actual(row, col), expected(row, col), tolerance)
                << "element (" << row << ", " << col << ")";
        }
    }
}

TEST(Matrix4x4, StorageIsColumnMajor) {
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // Element (row, col) is stored at col * 4 + row, so the x translation at (0, 3) is m[12], and
    // column 1 starts at m[4].
    EXPECT_EQ(t.m[12], 1);
    EXPECT_EQ(t(0, 3), 1);
    EXPECT_EQ(t(2, 3), 3);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
    t.SetColumn(1, {5, 6, 7, 8});
    EXPECT_EQ(t.m[4], 5);
    EXPECT_EQ(t(3, 1), 8);
    EXPECT_EQ(t.Transpose()(1, 3), 8);
    EXPECT_EQ(t.Transpose().Transpose(), t);
}

// Scale (1, 0, 0) by 2 -> (2, 0, 0); yaw 90 turns +X to -Z -> (0, 0, -2); move by (1, 2, 3).
TEST(Matrix4x4, TRSScalesThenRotatesThenTranslates) {
    const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    EXPECT_TRUE(Near(trs.MultiplyPoint3x4({1, 0, 0}), {1, 2, 1}));
    EXPECT_TRUE(Near(trs.MultiplyPoint({1, 0, 0}), {1, 2, 1}));
    // A direction takes the scale and rotation but not the move by (1, 2, 3).
    EXPECT_TRUE(Near(trs.MultiplyVector({1, 0, 0}), {0, 0, -2}));
    // The determinant is the volume factor 2 * 2 * 2; rotation and translation leave it alone.
    EXPECT_NEAR(trs.determinant(), 8.0f, 1e-4f);
    ExpectMatrixNear(trs, Matrix4x4::Translate({1, 2, 3}) *
                              Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) *
                              Matrix4x4::Scale({2, 2, 2}));
}

TEST(Matrix4x4, ProductAppliesRightOperandFirst) {
    const Matrix4x4 move = Matrix4x4::Translate({1, 0, 0});
    const Matrix4x4 grow = Matrix4x4::Scale({2, 2, 2});
    // Growing first gives 1 * 2 + 1 = 3, moving first gives (1 + 1) * 2 = 4.
    EXPECT_EQ((move * grow).MultiplyPoint3x4({1, 0, 0}), Vector3(3, 0, 0));
    EXPECT_EQ((grow * move).MultiplyPoint3x4({1, 0, 0}), Vector3(4, 0, 0));
    EXPECT_EQ(Matrix4x4::Identity() * move, move);
}

TEST(Matrix4x4, RotateMatchesQuaternionRotation) {
    const Quaternion q = Quaternion::Euler(30, 45, 60);
    const Vector3 v{1, -2, 3};
    EXPECT_TRUE(Near(Matrix4x4::Rotate(q).MultiplyVector(v), q * v));
}

// Translate(1, 2, 3) * Scale(2, 4, 5) undoes as Scale(1/2, 1/4, 1/5) * Translate(-1, -2, -3).
TEST(Matrix4x4, InverseOfKnownMatrix) {
    const Matrix4x4 m = Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Scale({2, 4, 5});
    Matrix4x4 expected = Matrix4x4::Scale({0.5f, 0.25f, 0.2f});
    // The move is undone before the scale, so each offset is divided by its axis scale: -1 / 2, -2
    // / 4, -3 / 5.
    expected.SetColumn(3, {-0.5f, -0.5f, -0.6f, 1});
    ExpectMatrixNear(m.Inverse(), expected);
}

TEST(Matrix4x4, InverseUndoesTRS) {
    const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(30, 45, 60), {2, 3, 0.5f});
    const Matrix4x4 inverse = trs.Inverse();
    ExpectMatrixNear(trs * inverse, Matrix4x4::Identity());
    const Vector3 p{4, -5, 6};
    EXPECT_TRUE(Near(inverse.MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-4f));
}

// A matrix that flattens space has determinant 0 and no inverse. Callers get the zero matrix, not
// infinities or NaN, and can test for it by exact comparison.
TEST(Matrix4x4, SingularMatrixInvertsToZero) {
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
    EXPECT_EQ(Matrix4x4::Zero().Inverse(), Matrix4x4::Zero());
}

// fovY 90 gives f = 1; depth terms (far + near) / (near - far) = -101/99 and
// 2 * far * near / (near - far) = -200/99.
TEST(Matrix4x4, PerspectiveUsesGLClipSpace) {
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    EXPECT_NEAR(p(0, 0), 0.5f, 1e-6f);
    EXPECT_NEAR(p(1, 1), 1.0f, 1e-6f);
    EXPECT_NEAR(p(2, 2), -101.0f / 99.0f, 1e-6f);
    EXPECT_NEAR(p(2, 3), -200.0f / 99.0f, 1e-6f);
    // This row copies -z into w, which makes MultiplyPoint's divide shrink things with distance.
    EXPECT_EQ(p(3, 2), -1.0f);
    EXPECT_EQ(p(3, 3), 0.0f);
    // The near plane at z = -1 maps to depth -1 and the far plane at z = -100 to 1. At distance 1
    // a 90 degree view is 1 high and, with aspect 2, 2 wide on either side of the axis, so (2, 1,
    // -1) is the corner.
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -100}), {0, 0, 1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({2, 1, -1}), {1, 1, -1}));
}

TEST(Matrix4x4, OrthoMapsTheBoxToTheUnitCube) {
    // Near and far are distances along -Z: z = 0 maps to -1, z = -5 to 0 and z = -10 to 1.
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0, 10);
    EXPECT_TRUE(Near(o.MultiplyPoint({2, 1, -10}), {1, 1, 1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({-2, -1, 0}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, -5}), {0, 0, 0}));
}

TEST(Matrix4x4, ViewPutsWhatTheCameraFacesOnMinusZ) {
    // World space looks along +Z while view space looks along -Z, so an origin 5 units ahead of
    // the camera ends up at z = -5.
    EXPECT_TRUE(
        Near(Matrix4x4::View({0, 0, -5}, Quaternion::Identity()).MultiplyPoint3x4({}), {0, 0, -5}));
    // Yaw 90 makes the camera face +X with world -Z on its right, so (3, 1, 0) lies 3 units ahead
    // and (0, 1, -2) lies 2 units to the right.
    const Matrix4x4 turned = Matrix4x4::View({0, 1, 0}, Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near(turned.MultiplyPoint3x4({3, 1, 0}), {0, 0, -3}));
    // The camera's right stays +X and up stays +Y.
    EXPECT_TRUE(Near(turned.MultiplyPoint3x4({0, 1, -2}), {2, 0, 0}));
    EXPECT_TRUE(Near(turned.MultiplyPoint3x4({0, 2, 0}), {0, 1, 0}));
}

TEST(Matrix4x4, MultiplyPointDividesByW) {
    Matrix4x4 m = Matrix4x4::Identity();
    m(3, 3) = 2;
    // The bottom row yields w = 2 here, and the full version halves the point. The 3x4 version
    // skips that row, so it suits only matrices whose last row is (0, 0, 0, 1).
    EXPECT_EQ(m.MultiplyPoint({2, 4, 6}), Vector3(1, 2, 3));
    EXPECT_EQ(m.MultiplyPoint3x4({2, 4, 6}), Vector3(2, 4, 6));
}

}  // namespace
}  // namespace platform
