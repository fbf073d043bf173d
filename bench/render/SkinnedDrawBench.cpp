// A squad of skinned soldiers drawn by the GL renderer (offscreen, llvmpipe), beside the same
// squad drawn as one box each, so the cost of skinning reads as a ratio to plain meshes; and
// the CPU part alone (gathering the joint matrices into batches, null renderer). Each frame's
// mean time is also given as a share of a 60 Hz frame ("of_frame").

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/RegisterAnimTypes.h"
#include "platform/core/Engine.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/modelscene/ModelLibrary.h"
#include "platform/modelscene/RegisterModelSceneTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

using namespace platform;

namespace {

constexpr double kFrameBudget = 1.0 / 60;

// A lit yard (sun with shadows), a camera, and `count` soldiers in rows walking; as skinned
// models, or as one box each where a soldier would stand.
std::string SquadScene(int count, bool skinned) {
    std::string objects =
        R"({"name": "Sun", "rotation": [50, -35, 0], "components": [{"type": "Light", "shadows": true}]},
           {"name": "Cam", "tag": "MainCamera", "position": [0, 6, -14], "rotation": [20, 0, 0],
            "components": [{"type": "Camera", "clearFlags": "SolidColor"}]},
           {"name": "Ground", "components": [{"type": "MeshFilter", "shape": "Plane", "size": [60, 1, 60]},
                                             {"type": "MeshRenderer"}]})";
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % 10) * 1.2f - 5.4f;
        const float z = static_cast<float>(i / 10) * 1.5f;
        const std::string at = "[" + std::to_string(x) + ", 0, " + std::to_string(z) + "]";
        const std::string offset = std::to_string(static_cast<float>(i % 7) / 7);
        objects +=
            R"(, {"name": "S)" + std::to_string(i) + R"(", "position": )" + at +
            R"(, "rotation": [0, 180, 0], "components": [)" +
            (skinned
                 ? R"({"type": "ModelInstance", "model": "soldier", "clip": "walk", "clipOffset": )" +
                       offset + "}"
                 : R"({"type": "MeshFilter", "shape": "Box", "size": [0.5, 1.8, 0.3]},
                                 {"type": "MeshRenderer"})") +
            "]}";
    }
    return R"({"name": "Squad", "objects": [)" + objects + "]}";
}

void Compose(Engine& engine, std::unique_ptr<RenderBackend> backend) {
    engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
    RegisterAnimTypes(engine.types());
    RegisterRenderTypes(engine.types());
    RegisterModelSceneTypes(engine.types());
    engine.AddSubsystem<Renderer>(engine, std::move(backend));
    engine.AddSubsystem<AnimationSystem>(engine);
    engine.AddSubsystem<ModelLibrary>(engine.log(), VANTAGE_MODEL_DIR);
}

void DrawSquad(benchmark::State& state, bool skinned) {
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
    Compose(engine, std::move(backend));
    if (!engine.LoadSceneFromJson(SquadScene(static_cast<int>(state.range(0)), skinned))) {
        state.SkipWithError("the squad scene did not load");
        return;
    }
    Renderer& renderer = *engine.GetSubsystem<Renderer>();
    engine.Step(1.0 / 60);  // uploads the meshes
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step(1.0 / 60);
        renderer.Finish();  // waits for the GPU, so the frame is really done
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["of_frame"] = seconds / static_cast<double>(state.iterations()) / kFrameBudget;
}

void BM_SkinnedDraw(benchmark::State& state) {
    DrawSquad(state, true);
}
void BM_BoxSquadDraw(benchmark::State& state) {
    DrawSquad(state, false);
}

// The CPU part of a skinned frame without the animation: each soldier's joint matrices
// gathered into the frame's batch.
void BM_SkinnedGather(benchmark::State& state) {
    Engine engine;
    Compose(engine, Renderer::CreateNullBackend());
    if (!engine.LoadSceneFromJson(SquadScene(static_cast<int>(state.range(0)), true))) {
        state.SkipWithError("the squad scene did not load");
        return;
    }
    engine.Step(1.0 / 60);
    Renderer& renderer = *engine.GetSubsystem<Renderer>();
    for (auto _ : state) {
        renderer.Gather();
        benchmark::DoNotOptimize(renderer.lastFrame().skinned.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_SkinnedDraw)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BoxSquadDraw)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SkinnedGather)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
