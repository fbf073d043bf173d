// Under GL, textured and untextured meshes drawn in one pass, in any order of distance: each
// textured one shows its texture, each untextured one its plain colour.

#include <gtest/gtest.h>

#include <algorithm>

#include "GLSceneTest.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;

class TexturedMeshTest : public GLSceneTest {
public:
    void SetUp() override {
        GLSceneTest::SetUp();
        if (IsSkipped())
            return;
        MainCamera({0, 1, 0});  // looking along +Z
    }
    void Panel(float x, float z, const char* texture) {
        GameObject& o = engine->CreateObject("Panel");
        o.transform().SetPosition({x, 1, z});
        o.AddComponent<MeshFilter>()->size = {1.2f, 1.2f, 0.05f};
        MeshRenderer* r = o.AddComponent<MeshRenderer>();
        r->color = Color{1, 0.5f, 0.5f, 1};
        r->texture = texture;
        r->textureScale = {4, 4};
        r->unlit = true;
    }
    // The darkest and brightest red along a row across the panel at x, z.
    std::pair<int, int> RedRange(float x, float z) {
        FrameImage image;
        EXPECT_TRUE(renderer->ReadLastFrame(image));
        const Camera& cam = *Camera::main(*engine);
        const Vector3 a = cam.WorldToScreenPoint({x - 0.4f, 1, z - 0.03f});
        const Vector3 b = cam.WorldToScreenPoint({x + 0.4f, 1, z - 0.03f});
        int lo = 255, hi = 0;
        const auto row = static_cast<size_t>(a.y);
        EXPECT_LT(a.x, b.x);
        for (auto px = static_cast<size_t>(a.x); px <= static_cast<size_t>(b.x); ++px) {
            const int red = image.rgba[(row * static_cast<size_t>(image.width) + px) * 4];
            lo = std::min(lo, red), hi = std::max(hi, red);
        }
        return {lo, hi};
    }
};

TEST_F(TexturedMeshTest, EachMeshShowsItsTextureOrItsPlainColour) {
    struct Case {
        float x, z;
        const char* texture;
    };
    // Nearest first: textured, untextured, textured, untextured.
    const Case cases[] = {
        {-1.95f, 4.0f, "checker"}, {-0.65f, 4.5f, ""}, {0.65f, 5.0f, "checker"}, {1.95f, 5.5f, ""}};
    for (const Case& c : cases)
        Panel(c.x, c.z, c.texture);
    engine->Step(1.0 / 60);
    for (const Case& c : cases) {
        const auto [lo, hi] = RedRange(c.x, c.z);
        if (*c.texture != '\0') {
            EXPECT_GT(hi - lo, 60) << "the checker's squares on the panel at x = " << c.x;
        } else {
            EXPECT_LE(hi - lo, 2) << "a plain colour on the panel at x = " << c.x;
            EXPECT_GE(lo, 250);
        }
    }
}

}  // namespace
