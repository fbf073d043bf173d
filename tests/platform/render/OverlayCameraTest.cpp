// A camera that clears only depth after the scene's camera (the first-person weapon) shows in
// front of everything the scene drew, its own see-through meshes blend over it, and the
// scene's see-through meshes stay behind it; the renderer draws it first, so these hold only
// if the depth it leaves keeps the scene out of its pixels.

#include <gtest/gtest.h>

#include "GLSceneTest.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;

constexpr int kOverlayLayer = 10;

class OverlayCameraTest : public GLSceneTest {
public:
    void SetUp() override {
        GLSceneTest::SetUp();
        if (IsSkipped())
            return;
        GameObject& cam = MainCamera({0, 1, 0});  // looking along +Z
        Camera* main = cam.GetComponent<Camera>();
        main->cullingMask = ~(1u << kOverlayLayer);
        GameObject& over = engine->CreateObject("OverlayCamera");
        over.transform().SetParent(&cam.transform(), false);
        Camera* overlay = over.AddComponent<Camera>();
        overlay->clearFlags = CameraClearFlags::Depth;
        overlay->depth = 1;
        overlay->cullingMask = 1u << kOverlayLayer;
        Sun();
    }
    void Box(Vector3 position, Vector3 size, Color color, int layer = 0) {
        GameObject& o = engine->CreateObject("Box");
        o.SetLayer(layer);
        o.transform().SetPosition(position);
        o.AddComponent<MeshFilter>()->size = size;
        MeshRenderer* r = o.AddComponent<MeshRenderer>();
        r->color = color;
        r->unlit = true;  // plain colours to compare
    }
};

TEST_F(OverlayCameraTest, TheOverlayShowsInFrontOfTheNearerScene) {
    Box({0, 1, 1.5f}, {4, 4, 0.1f}, Color{0, 0.8f, 0, 1});  // a wall close ahead
    Box({0, 1, 1.0f}, {4, 4, 0.1f}, Color{0, 0, 1, 0.5f});  // glass in front of it
    // The overlay's box stands farther off than the wall, and half its face is behind
    // a see-through overlay pane.
    Box({0, 1, 5}, {1, 1, 1}, Color{1, 0, 0, 1}, kOverlayLayer);
    Box({0.25f, 1, 4}, {0.5f, 1, 0.1f}, Color{1, 1, 1, 0.5f}, kOverlayLayer);
    engine->Step(1.0 / 60);

    // Panes are thin boxes: their front and back faces each blend half over what is behind.
    const Color solid = PixelAt({-0.25f, 1, 4.5f});
    EXPECT_GT(solid.r, 0.95f) << "the overlay's box, unblended by the scene's glass";
    EXPECT_LT(solid.g + solid.b, 0.05f);
    const Color glazed = PixelAt({0.25f, 1, 3.95f});
    EXPECT_NEAR(glazed.r, 1.0f, 0.02f) << "the overlay's pane over its box";
    EXPECT_NEAR(glazed.g, 0.75f, 0.03f);
    const Color scene = PixelAt({1.5f, 1.5f, 1.5f});
    EXPECT_NEAR(scene.g, 0.2f, 0.03f) << "the wall seen through the glass, no overlay here";
    EXPECT_NEAR(scene.b, 0.75f, 0.03f);
}

}  // namespace
