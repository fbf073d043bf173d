// The menu's UI each frame: laying out the real menu scene and turning it into drawing
// commands (CanvasDrawer::Build), on the busiest screen (a chapter of twelve level buttons)
// at a phone's 2400x1080, as a share of a 60 Hz frame (target: under 2 %); and a sliced image
// against a simple one (nine quads against one: target under 3x per image).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/CompositionRoot.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UITypes.h"

namespace {

using namespace platform;

constexpr double kFrameSeconds = 1.0 / 60;

const std::filesystem::path kAssets =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";

void Click(Engine& engine, const char* path) {
    std::string error;
    engine.GetSubsystem<EventSystem>()->Click(path, error);
    engine.Step(1.0 / 60);
}

void BM_MenuDrawList_LevelChapter(benchmark::State& state) {
    EngineOptions o;
    o.assetDir = kAssets;
    o.fallbackScene = "Menu";
    Engine engine(o);
    app::ComposeEngine(engine);
    engine.LoadScene("Menu");
    for (int i = 0; i < 3; ++i)
        engine.Step(1.0 / 60);
    Click(engine, "Canvas/MainMenu/PlayButton");
    Click(engine, "Canvas/ModeSelection/AssaultButton");
    Click(engine, "Canvas/LevelSelection/ChapterChooser/Chapter1Button");
    UIDrawList list;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CanvasDrawer::Build(engine, {2400, 1080}, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["frame_%"] =
        100 * seconds / static_cast<double>(state.iterations()) / kFrameSeconds;
}
BENCHMARK(BM_MenuDrawList_LevelChapter);

// 100 images of one kind on a canvas.
void BuildImages(benchmark::State& state, const char* type) {
    Engine engine;
    engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
    RegisterUITypes(engine.types());
    std::string children;
    for (int i = 0; i < 100; ++i) {
        children += std::string(i ? "," : "") +
                    R"({"name":"I","components":[{"type":"RectTransform","sizeDelta":[300,90]},)"
                    R"({"type":"Image","sprite":"panel","imageType":")" +
                    type + R"("}]})";
    }
    engine.LoadSceneFromJson(
        R"({"name":"B","objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[)" +
        children + "]}]}");
    UIDrawList list;
    for (auto _ : state) {
        CanvasDrawer::Build(engine, {2400, 1080}, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
void BM_ImagesSliced(benchmark::State& state) {
    BuildImages(state, "Sliced");
}
void BM_ImagesSimple_Raw(benchmark::State& state) {
    BuildImages(state, "Simple");
}
BENCHMARK(BM_ImagesSliced);
BENCHMARK(BM_ImagesSimple_Raw);

}  // namespace
