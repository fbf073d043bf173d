/*
 * Tweens of position, rotation, scale and UI fields are set up, time is stepped with Frames, and
 * the driven object is read back and compared with values worked out by hand. A default frame
 * lasts 0.25 s, so a 1 s tween is a quarter done after one frame and a 0.5 s tween is half done.
 * Update callbacks copy the reported value into locals, to be checked against the expected or
 * applied value.
 */
#include <gtest/gtest.h>

#include "../math/MathExpect.h"
#include "TweenFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

using namespace platform;
using math_test::Near;
using tween_test::TweenFixture;

namespace {

TEST_F(TweenFixture, MoveLocalStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    Transform& t = obj->transform();
    Vector3 reported;
    tweens->MoveLocal(t, Vector3{10, 0, 0}, 1.f).SetDelay(0.5f).OnUpdate([&](Vector3 v) {
        reported = v;
    });
    Frames(1);
    t.SetLocalPosition(Vector3{2, 0, 4});  // moved during the delay
    Frames(2);                             // the motion starts at 0.5 s; now 0.25 s into it
    // The start is (2, 0, 4), read as the delay ends, so x = 2 + 8 * 0.25 = 4 and z = 4 - 4 * 0.25
    // = 3.
    EXPECT_TRUE(Near(t.localPosition(), Vector3{4, 0, 3}));
    EXPECT_TRUE(Near(reported, t.localPosition()));
    Frames(3);
    EXPECT_EQ(t.localPosition(), (Vector3{10, 0, 0}));
}

TEST_F(TweenFixture, MoveWorksInWorldSpaceUnderAParent) {
    GameObject& parent = engine.CreateObject("Parent");
    parent.transform().SetPosition(Vector3{10, 0, 0});
    Transform& t = engine.CreateObject("Child", &parent.transform()).transform();
    tweens->Move(t, Vector3{10, 4, 0}, 0.5f);
    Frames(1);
    EXPECT_TRUE(Near(t.position(), Vector3{10, 2, 0}));
    Frames(1);
    // The world target (10, 4, 0) less the parent's x of 10 leaves (0, 4, 0) in local space.
    EXPECT_TRUE(Near(t.localPosition(), Vector3{0, 4, 0}));
}

TEST_F(TweenFixture, RotateLocalInterpolatesEulerAngles) {
    Transform& t = obj->transform();
    tweens->RotateLocal(t, Vector3{0, 180, 0}, 1.f);
    Frames(1);
    const Vector3 quarter = t.localRotation() * Vector3::Forward();
    // A quarter of 180 degrees is 45. Rotated vectors are compared because q and -q stand for the
    // same rotation.
    EXPECT_TRUE(Near(quarter, Quaternion::Euler(0, 45, 0) * Vector3::Forward()));
    Frames(3);
    EXPECT_TRUE(Near(t.localRotation() * Vector3::Forward(), Vector3{0, 0, -1}));
}

TEST_F(TweenFixture, ScaleLocalFromAGivenStart) {
    Transform& t = obj->transform();
    tweens->ScaleLocal(t, Vector3{2, 2, 2}, 0.5f).SetFrom(Vector3::Zero()).SetEase(Ease::OutQuad);
    Frames(1);
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, and 0.75 * 2 = 1.5.
    EXPECT_TRUE(Near(t.localScale(), Vector3{1.5f, 1.5f, 1.5f}));
    Frames(1);
    EXPECT_EQ(t.localScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenFixture, AlphaAndColourDriveTheUIComponents) {
    auto* group = obj->AddComponent<CanvasGroup>();
    auto* image = obj->AddComponent<Image>();
    image->color = Color::Black();
    tweens->Alpha(*group, 0.f, 0.5f);
    Color reported;
    tweens->ColorTo(*image, Color{1, 0, 1, 0}, 0.5f).OnUpdate([&](Color c) { reported = c; });
    Frames(1);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    // Black starts with alpha 1, so alpha is also halfway, at 0.5, on its way to 0.
    EXPECT_EQ(image->color, (Color{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_EQ(reported, image->color);
    Frames(1);
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_EQ(image->color, (Color{1, 0, 1, 0}));
}

TEST_F(TweenFixture, VectorAndColourValueTweens) {
    Vector3 v;
    Color c;
    tweens->Value(*obj, Vector3{0, 0, 0}, Vector3{4, -4, 8}, 1.f).OnUpdate([&](Vector3 x) {
        v = x;
    });
    tweens->Value(*obj, Color::Black(), Color::White(), 1.f).OnUpdate([&](Color x) { c = x; });
    Frames(2);
    EXPECT_EQ(v, (Vector3{2, -2, 4}));
    EXPECT_EQ(c, (Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
