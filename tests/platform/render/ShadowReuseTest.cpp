// Under GL, the still casters' shadow map is drawn once and reused: a later frame of the same
// picture draws no still caster again, a caster that moves takes its shadow with it at once,
// and the camera crossing a step of the shadow box scrolls the map, drawing only the strips
// the box moved onto, to the picture a map drawn whole gives.

#include <gtest/gtest.h>

#include "GLSceneTest.h"
#include "platform/render/Camera.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;

class ShadowReuseTest : public GLSceneTest {
public:
    GameObject* camera = nullptr;
    GameObject* box = nullptr;
    Light* light = nullptr;

    void SetUp() override {
        GLSceneTest::SetUp();
        if (IsSkipped())
            return;
        camera = &MainCamera({0, 4, 0});
        camera->transform().SetRotation(Quaternion::Euler(30, 0, 0));  // down at the ground ahead
        light = &Sun({90, 0, 0}, true);                                // straight down
        Box({0, 0, 8}, {20, 0.1f, 20});                                // the ground
        box = &Box({0, 2, 8}, {1, 1, 1});
    }
    GameObject& Box(Vector3 position, Vector3 size) {
        GameObject& o = engine->CreateObject("Box");
        o.transform().SetPosition(position);
        o.AddComponent<MeshFilter>()->size = size;
        o.AddComponent<MeshRenderer>()->color = Color{0.8f, 0.8f, 0.8f, 1};
        return o;
    }
    float BrightnessAt(Vector3 world) {
        const Color c = PixelAt(world);
        return (c.r + c.g + c.b) / 3;
    }
    // Whether the ground under x (on the line z = 8) is darker than the open ground at x = -5.
    bool ShadowUnder(float x) {
        return BrightnessAt({x, 0.05f, 8}) < BrightnessAt({-5, 0.05f, 8}) - 0.1f;
    }
    void Step() { engine->Step(1.0 / 60); }
    GameObject& sun() { return light->gameObject(); }
};

TEST_F(ShadowReuseTest, StillCastersAreDrawnOnceAndAMovingOneCarriesItsShadow) {
    Step();
    EXPECT_EQ(renderer->stats().shadowRedraws, 1) << "the first frame draws the still map";
    EXPECT_TRUE(ShadowUnder(0));
    Step();
    EXPECT_EQ(renderer->stats().shadowRedraws, 0) << "nothing moved: the map is reused";
    EXPECT_EQ(renderer->stats().shadowReused, 2);
    EXPECT_EQ(renderer->stats().shadowDraws, 0);

    box->transform().SetPosition({3, 2, 8});
    Step();
    EXPECT_TRUE(ShadowUnder(3)) << "the shadow follows the box in the frame it moved";
    EXPECT_FALSE(ShadowUnder(0)) << "no shadow left where the box was";
    EXPECT_EQ(renderer->stats().shadowRedraws, 1) << "the box left the still map";
    box->transform().SetPosition({3.5f, 2, 8});
    Step();
    EXPECT_EQ(renderer->stats().shadowRedraws, 0) << "a moving caster alone redraws nothing";
    EXPECT_EQ(renderer->stats().shadowDraws, 1) << "only the moving box is drawn";
    EXPECT_TRUE(ShadowUnder(3.5f));

    for (int i = 0; i < 40; ++i)
        Step();
    EXPECT_EQ(renderer->stats().shadowReused, 2) << "the box stood still: part of the place again";
    EXPECT_TRUE(ShadowUnder(3.5f));
}

TEST_F(ShadowReuseTest, TheMapScrollsWhenTheCameraCrossesAStepOfTheShadowBox) {
    Step();
    camera->transform().SetPosition({0.2f, 4, 0.1f});  // well within a 3 m step
    Step();
    EXPECT_EQ(renderer->stats().shadowRedraws + renderer->stats().shadowScrolls, 0);
    camera->transform().SetPosition({0, 4, -10});
    Step();
    EXPECT_EQ(renderer->stats().shadowRedraws, 0);
    EXPECT_EQ(renderer->stats().shadowScrolls, 1);
    EXPECT_TRUE(ShadowUnder(0)) << "the scrolled map still holds the box's shadow";
}

// Casters on both sides of the old box's edges, the box moved across both of the light's axes
// (a column and a row strip): the scrolled map and one drawn whole give the same frame.
TEST_F(ShadowReuseTest, AScrolledMapDrawsTheSameFrameAsOneDrawnWhole) {
    sun().transform().SetRotation(Quaternion::Euler(60, 30, 0));  // slanted: long shadows
    for (int i = 0; i < 12; ++i)
        Box({-18.0f + 3.5f * static_cast<float>(i), 1.5f, 2.0f + 3.0f * static_cast<float>(i % 5)},
            {1, 3, 1});
    Box({0, 0, 8}, {80, 0.1f, 80});
    for (int i = 0; i < 40; ++i)
        Step();  // every caster is still
    camera->transform().SetPosition({7, 4, -6});
    Step();
    ASSERT_EQ(renderer->stats().shadowScrolls, 1);
    FrameImage scrolled;
    ASSERT_TRUE(renderer->ReadLastFrame(scrolled));

    light->shadowDistance = 41;  // another box: drawn whole, then again at the old range
    Step();
    light->shadowDistance = 40;
    Step();
    ASSERT_EQ(renderer->stats().shadowRedraws, 1);
    FrameImage whole;
    ASSERT_TRUE(renderer->ReadLastFrame(whole));
    int differing = 0;
    for (size_t i = 0; i < whole.rgba.size(); ++i)
        differing += std::abs(whole.rgba[i] - scrolled.rgba[i]) > 8 ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

}  // namespace
