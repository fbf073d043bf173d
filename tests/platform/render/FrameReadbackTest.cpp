// Frames are drawn straight into the window, whose back buffer is gone once shown: only a
// frame drawn while frames are kept can be read afterwards, and it is the frame as shown.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "GLSceneTest.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace {

using namespace platform;

class FrameReadbackTest : public GLSceneTest {
public:
    void SetUp() override {
        GLSceneTest::SetUp();
        if (IsSkipped())
            return;
        MainCamera({0, 1, 0});  // looking along +Z
        Sun();
        Box({0, 1, 6}, Color{0.9f, 0.1f, 0.1f, 1});
        renderer->KeepLastFrame(false);
    }
    MeshRenderer* Box(Vector3 position, Color color) {
        GameObject& o = engine->CreateObject("Box");
        o.transform().SetPosition(position);
        o.AddComponent<MeshFilter>()->size = {1, 1, 1};
        auto* r = o.AddComponent<MeshRenderer>();
        r->color = color;
        return r;
    }
};

TEST_F(FrameReadbackTest, OnlyAFrameDrawnWhileFramesAreKeptCanBeRead) {
    FrameImage image;
    engine->Step(1.0 / 60);
    EXPECT_FALSE(renderer->ReadLastFrame(image)) << "frames not kept";
    renderer->KeepLastFrame(true);
    EXPECT_FALSE(renderer->ReadLastFrame(image)) << "the frame before was not kept";
    engine->Step(1.0 / 60);
    ASSERT_TRUE(renderer->ReadLastFrame(image));
    EXPECT_EQ(image.width, renderer->screenWidth());
    EXPECT_EQ(image.height, renderer->screenHeight());
    renderer->KeepLastFrame(false);
    EXPECT_FALSE(renderer->ReadLastFrame(image)) << "no longer kept";
}

TEST_F(FrameReadbackTest, TheKeptFrameIsTheOneShownLast) {
    renderer->KeepLastFrame(true);
    engine->Step(1.0 / 60);
    const Color red = PixelAt({0, 1, 5.5f});
    EXPECT_GT(red.r, red.g + 0.3f);
    // A green box nearer the camera, in front of the red one: the next frame shows it (the
    // window's depth buffer puts it in front whichever is drawn first).
    Box({0, 1, 3}, Color{0.1f, 0.9f, 0.1f, 1});
    engine->Step(1.0 / 60);
    const Color green = PixelAt({0, 1, 2.5f});
    EXPECT_GT(green.g, green.r + 0.3f);
}

TEST_F(FrameReadbackTest, TheWindowHasADepthBufferOfItsOwn) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    EXPECT_GE(bits, 24);
}

}  // namespace
