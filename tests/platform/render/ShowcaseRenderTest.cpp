#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DriverLeaks.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/RegisterInputTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UITypes.h"
#include "platform/window/Window.h"

using namespace platform;

namespace {

std::string ReadShowcase() {
    std::ifstream f(std::filesystem::path(VANTAGE_ASSET_DIR) / "scenes" / "Showcase.json");
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Renders the showcase offscreen; skips when this machine gives no GL context.
class ShowcaseRenderTest : public ::testing::Test {
public:
    DriverLeaksIgnored driverLeaks;  // first: it outlives the window and the engine
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
    FrameImage image;

    void SetUp() override {
        std::string error;
        WindowOptions options;
        options.vsync = false;
        window = Window::Create(options, error);
        if (!window)
            GTEST_SKIP() << "no GL context here: " << error;
        auto backend = Renderer::CreateGLBackend(*window, error);
        if (!backend)
            GTEST_SKIP() << "GL renderer unusable: " << error;
        engine = std::make_unique<Engine>();
        engine->log().AddSink([](LogLevel, std::string_view text) { ADD_FAILURE() << text; });
        engine->SetSceneBuilder(std::make_unique<DataSceneBuilder>());
        RegisterUITypes(engine->types());
        RegisterRenderTypes(engine->types());
        RegisterInputTypes(engine->types());
        RegisterAudioTypes(engine->types());
        engine->AddSubsystem<Input>(*engine);
        engine->AddSubsystem<EventSystem>(*engine);
        renderer = &engine->AddSubsystem<Renderer>(*engine, std::move(backend));
        ASSERT_TRUE(engine->LoadSceneFromJson(ReadShowcase(), "Showcase.json"));
        for (int i = 0; i < 10; ++i)
            engine->Step(1.0 / 60);
        ASSERT_TRUE(renderer->ReadLastFrame(image));
    }
    void TearDown() override {
        engine.reset();
        window.reset();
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
