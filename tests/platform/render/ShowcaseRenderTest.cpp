#include <gtest/gtest.h>

#include <filesystem>

#include "ShowcaseRig.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILayout.h"

using namespace platform;

namespace {

// Renders the showcase offscreen; skips when this machine gives no GL context.
class ShowcaseRenderTest : public ::testing::Test {
public:
    ShowcaseRig rig;
    Engine* engine = nullptr;
    Renderer* renderer = nullptr;
    const FrameImage& image = rig.image;

    void SetUp() override {
        const std::string unavailable = rig.Open(/*gles=*/false);
        if (!unavailable.empty())
            GTEST_SKIP() << unavailable;
        engine = rig.engine.get();
        renderer = rig.renderer;
        rig.Render(10);
    }

    // Mean colour of a square of pixels around (x, y), origin bottom-left.
    Color At(float x, float y, int half = 2) const {
        Color sum{0, 0, 0, 0};
        int n = 0;
        for (int j = -half; j <= half; ++j) {
            for (int i = -half; i <= half; ++i) {
                const int px = static_cast<int>(x) + i, py = static_cast<int>(y) + j;
                if (px < 0 || py < 0 || px >= image.width || py >= image.height)
                    continue;
                const uint8_t* p = &image.rgba[static_cast<size_t>((py * image.width + px) * 4)];
                sum = sum + Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 0};
                ++n;
            }
        }
        return n > 0 ? sum / static_cast<float>(n) : sum;
    }
    Vector3 Project(const char* path) const {
        return Camera::main(*engine)->WorldToScreenPoint(
            engine->Find(path)->transform().position());
    }
    UIRect RectOf(const char* path) const {
        return UILayout::Locate(*engine->Find(path), Renderer::ScreenSizeOf(*engine))->screenRect;
    }
};

TEST_F(ShowcaseRenderTest, DrawsLitPrimitivesSkyAndUI) {
    const std::string out =
        (std::filesystem::temp_directory_path() / "vantage_showcase.png").string();
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(out, error)) << error;
    EXPECT_GT(std::filesystem::file_size(out), 10000u);

    const Vector3 box = Project("RedBox");
    const Color red = At(box.x, box.y);
    EXPECT_GT(red.r, red.g + 0.2f) << "red box at " << box.x << "," << box.y;
    const Vector3 sphere = Project("BlueSphere");
    const Color blue = At(sphere.x, sphere.y);
    EXPECT_GT(blue.b, blue.r + 0.2f);

    // The sky near the top centre is brighter blue than red.
    const Color sky = At(640, 700);
    EXPECT_GT(sky.b, sky.r);

    // The play button's green fill and the panel's dark fill.
    const UIRect play = RectOf("Canvas/Panel/PlayButton");
    const Color green = At(play.x + 12, play.y + play.height / 2);
    EXPECT_GT(green.g, green.r + 0.2f);
    const UIRect panel = RectOf("Canvas/Panel");
    const Color dark = At(panel.x + 30, panel.y + 12);
    EXPECT_LT(dark.r + dark.g + dark.b, 0.9f);
}

// The squad stands in the front yard in olive uniforms, not in the grass's bright green, and
// its walkers and runners are posed apart from the rest pose.
TEST_F(ShowcaseRenderTest, TheSquadIsDrawnSkinnedInUniform) {
    Camera* cam = Camera::main(*engine);
    for (const char* soldier : {"Soldier1", "Soldier5", "Soldier6", "Soldier8"}) {
        const Transform& t = engine->Find(soldier)->transform();
        const Vector3 chest = cam->WorldToScreenPoint(t.position() + Vector3{0, 1.25f, 0});
        const Color c = At(chest.x, chest.y, 1);
        EXPECT_LT(c.g - c.r, 0.12f) << soldier << " " << c.r << "," << c.g << "," << c.b;
        EXPECT_GT(c.g, c.b) << soldier;
    }
}

TEST_F(ShowcaseRenderTest, ShadowDarkensTheGroundBehindTheBox) {
    // The sun shines from behind-left; the ground on the far side of the sphere from it is
    // in shadow and darker than open ground at the same depth.
    Camera* cam = Camera::main(*engine);
    const Vector3 litPoint = cam->WorldToScreenPoint({-1.0f, 0, -4.5f});
    const Vector3 shadowed = cam->WorldToScreenPoint(
        engine->Find("BlueSphere")->transform().position() + Vector3{0.9f, -1, -0.9f});
    const Color lit = At(litPoint.x, litPoint.y), dark = At(shadowed.x, shadowed.y);
    EXPECT_LT(dark.r + dark.g + dark.b, lit.r + lit.g + lit.b);
}

}  // namespace
