#include <benchmark/benchmark.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/RegisterAnimTypes.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/input/RegisterInputTypes.h"
#include "platform/modelscene/ModelLibrary.h"
#include "platform/modelscene/RegisterModelSceneTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UITypes.h"
#include "platform/window/Window.h"

using namespace platform;

namespace {

// The showcase at 1280x720 offscreen, beside a frame with nothing but the clear, so the
// renderer's cost reads as a ratio to the driver's fixed cost per frame.
void RenderFrames(benchmark::State& state, bool showcase) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    WindowOptions options;
    options.vsync = false;
    auto window = Window::Create(options, error);
    auto backend = window ? Renderer::CreateGLBackend(*window, error) : nullptr;
    if (!backend) {
        state.SkipWithError(("no GL: " + error).c_str());
        return;
    }
    Engine engine;
    engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
    RegisterUITypes(engine.types());
    RegisterAnimTypes(engine.types());
    RegisterRenderTypes(engine.types());
    RegisterModelSceneTypes(engine.types());
    RegisterInputTypes(engine.types());
    RegisterAudioTypes(engine.types());
    Renderer& renderer = engine.AddSubsystem<Renderer>(engine, std::move(backend));
    engine.AddSubsystem<AnimationSystem>(engine);  // the showcase's squad
    engine.AddSubsystem<ModelLibrary>(engine.log(), VANTAGE_MODEL_DIR);
    if (showcase) {
        // The source tree's assets, found from this file (bench/render/ -> assets/).
        const auto assets =
            std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
        std::ifstream f(assets / "scenes/Showcase.json");
        std::ostringstream text;
        text << f.rdbuf();
        engine.LoadSceneFromJson(text.str());
    } else {
        engine.LoadSceneFromJson(
            R"({"name":"Clear","objects":[{"name":"Cam","components":[{"type":"Camera","clearFlags":"SolidColor"}]}]})");
    }
    for (auto _ : state) {
        engine.Step(1.0 / 60);
        renderer.Finish();  // waits for the GPU, so the frame is really done
    }
}

void BM_ClearOnlyFrame(benchmark::State& state) {
    RenderFrames(state, false);
}
void BM_ShowcaseFrame(benchmark::State& state) {
    RenderFrames(state, true);
}

BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
