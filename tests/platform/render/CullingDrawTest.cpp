// Under GL, each pass draws only the meshes inside its view: what the camera cannot see is
// left out of the lit pass, what lies outside the shadow map's box out of the shadow pass,
// and a mesh that reaches into the view from outside it is still drawn.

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

class CullingDrawTest : public GLSceneTest {
public:
    void SetUp() override {
        GLSceneTest::SetUp();
        if (IsSkipped())
            return;
        MainCamera({0, 1, 0});  // looking along +Z
        Sun({60, 0, 0}, true);
    }
    void Box(Vector3 position, Vector3 size, Color color) {
        GameObject& o = engine->CreateObject("Box");
        o.transform().SetPosition(position);
        o.AddComponent<MeshFilter>()->size = size;
        o.AddComponent<MeshRenderer>()->color = color;
    }
};

TEST_F(CullingDrawTest, OnlyWhatAPassCanSeeIsDrawn) {
    Box({0, 1, 6}, {1, 1, 1}, Color{0.9f, 0.1f, 0.1f, 1});    // ahead
    Box({0, 1, -6}, {1, 1, 1}, Color{0.1f, 0.9f, 0.1f, 1});   // behind the camera
    Box({300, 1, 6}, {1, 1, 1}, Color{0.1f, 0.1f, 0.9f, 1});  // far off to the right
    // A wall 40 m long whose centre is outside the view, its end crossing the view ahead.
    Box({-22, 1, 12}, {40, 2, 0.5f}, Color{0.9f, 0.9f, 0.1f, 1});
    engine->Step(1.0 / 60);
    const RenderStats s = renderer->stats();
    EXPECT_EQ(s.meshDraws, 2) << "the box ahead and the wall";
    EXPECT_EQ(s.meshesCulled, 2);
    EXPECT_EQ(s.shadowDraws, 3) << "the box behind the camera still casts into view";
    EXPECT_EQ(s.castersCulled, 1) << "the box 300 m away is outside the shadow map";

    const Color box = PixelAt({0, 1, 5.5f});
    EXPECT_GT(box.r, box.g + 0.3f) << "the box ahead, not the sky drawn over it";
    const Color wall = PixelAt({-1.0f, 1.5f, 11.75f});
    EXPECT_GT(wall.r + wall.g, 2 * wall.b + 0.5f) << "the wall reaching into the view";
    const Color sky = PixelAt({0, 30, 100});
    EXPECT_GT(sky.b, sky.r) << "the sky fills what no mesh covers";
}

}  // namespace
