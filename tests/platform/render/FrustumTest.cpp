#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/render/Frustum.h"

using namespace platform;

namespace {

Aabb Box(Vector3 centre, float half) {
    return {centre - Vector3::One() * half, centre + Vector3::One() * half};
}

// A camera at the origin looking along +Z: 60 degrees high, 16:9, from 0.3 m to 100 m.
TEST(FrustumTest, PerspectiveKeepsWhatTheCameraCanSee) {
    const Matrix4x4 vp = Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 100) *
                         Matrix4x4::View(Vector3::Zero(), Quaternion::Identity());
    const Frustum f(vp);
    struct Case {
        const char* what;
        Aabb box;
        bool visible;
    } cases[] = {
        {"ahead", Box({0, 0, 10}, 1), true},
        {"behind", Box({0, 0, -10}, 1), false},
        {"past the far plane", Box({0, 0, 130}, 1), false},
        {"straddling the far plane", Box({0, 0, 100}, 2), true},
        {"far to the right", Box({40, 0, 10}, 1), false},
        {"far to the left", Box({-40, 0, 10}, 1), false},
        {"above", Box({0, 30, 10}, 1), false},
        {"below", Box({0, -30, 10}, 1), false},
        {"poking in from the right edge", Box({9, 0, 10}, 1.5f), true},
        {"around the camera", Box({0, 0, 0}, 5), true},
        {"a ground slab under everything", {{-80, -1, -80}, {80, 0, 80}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.Intersects(c.box), c.visible) << c.what;
}

// The shadow map's box: a light looking straight down over a 20 m square.
TEST(FrustumTest, OrthographicBoxOfALight) {
    const Matrix4x4 vp = Matrix4x4::Ortho(-10, 10, -10, 10, 0.1f, 50) *
                         Matrix4x4::View({0, 30, 0}, Quaternion::Euler(90, 0, 0));
    const Frustum f(vp);
    EXPECT_TRUE(f.Intersects(Box({0, 0, 0}, 1)));
    EXPECT_TRUE(f.Intersects(Box({9, 0, -9}, 1.5f)));
    EXPECT_FALSE(f.Intersects(Box({15, 0, 0}, 1)));
    EXPECT_FALSE(f.Intersects(Box({0, 0, -15}, 1)));
    EXPECT_FALSE(f.Intersects(Box({0, 45, 0}, 1))) << "behind the light";
}

// A long thin wall turned by the object's rotation and scale: the world box must still hold
// every corner of it, or culling would drop a wall the camera sees end-on.
TEST(FrustumTest, TransformedBoxHoldsEveryCorner) {
    const Aabb local{{-0.5f, 0, -0.1f}, {0.5f, 1, 0.1f}};
    const Matrix4x4 m = Matrix4x4::TRS({3, 0, 7}, Quaternion::Euler(0, 35, 0), Vector3{20, 3, 1});
    const Aabb world = local.Transformed(m);
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{(i & 1) ? local.max.x : local.min.x,
                             (i & 2) ? local.max.y : local.min.y,
                             (i & 4) ? local.max.z : local.min.z};
        const Vector3 p = m.MultiplyPoint3x4(corner);
        EXPECT_GE(p.x, world.min.x - 1e-4f);
        EXPECT_LE(p.x, world.max.x + 1e-4f);
        EXPECT_GE(p.y, world.min.y - 1e-4f);
        EXPECT_LE(p.y, world.max.y + 1e-4f);
        EXPECT_GE(p.z, world.min.z - 1e-4f);
        EXPECT_LE(p.z, world.max.z + 1e-4f);
    }
    // ... and not much more than them: a 20 m wall at 35 degrees spans about 16.4 m in x.
    EXPECT_NEAR(world.max.x - world.min.x, 20 * std::cos(0.6109f) + 0.2f * std::sin(0.6109f),
                1e-3f);
}

}  // namespace
