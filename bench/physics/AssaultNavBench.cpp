// The navigation mesh of a real Assault level: the game's own scene, loaded and started the
// way the menus start a mission, so the mesh is built from what the level switches on.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "NavBench.h"
#include "app/CompositionRoot.h"
#include "game/GameManager.h"
#include "game/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/nav/detail/NavInput.h"

namespace bench_physics {
namespace {

using namespace platform;

const std::filesystem::path kAssets =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
const std::filesystem::path kAssaultCache =
    std::filesystem::temp_directory_path() / "vantage-bench-navmesh-assault";

EngineOptions Options() {
    EngineOptions o;
    o.assetDir = kAssets;
    o.fallbackScene = "Menu";
    return o;
}

// The Assault scene with one level in play, after its first frames.
struct AssaultLevel {
    Engine engine{Options()};
    NavigationWorld* nav = nullptr;
    explicit AssaultLevel(int level) {
        // The program's services (the model library included: the levels' soldiers are
        // models), headless.
        app::ComposeEngine(engine);
        nav = engine.GetSubsystem<NavigationWorld>();
        nav->SetCacheDirectory(kAssaultCache);
        Load("Menu");
        GameManager& game = *GameManager::Instance(engine);
        game.GameMode = GAME_MODE::Assault;
        game.currentLevel = level;
        game.gameStatus = GAME_STATUS::GAME_PLAY;
        Load("Assault");
    }
    void Load(const char* scene) {
        engine.LoadScene(scene);
        for (int i = 0; i < 3; ++i)
            engine.Step(1.0 / 60);
    }
    Scene& scene() { return *engine.activeScene(); }
};

void Report(benchmark::State& state, const NavBuildReport& r) {
    state.counters["polygons"] = r.polygons;
    state.counters["cached"] = r.fromCache ? 1 : 0;
}

// A level's first build: no cache file. The figure to hold: 100 ms.
void BM_NavMeshBuild_AssaultLevel(benchmark::State& state) {
    AssaultLevel a(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(a.nav->lastBuild().cacheFile);
        state.ResumeTiming();
        benchmark::DoNotOptimize(a.nav->Build(a.scene()));
    }
    Report(state, a.nav->lastBuild());
}
BENCHMARK(BM_NavMeshBuild_AssaultLevel)->Arg(1)->Arg(23)->Unit(benchmark::kMillisecond);

// The same level loaded again: read from the cache.
void BM_NavMeshBuild_AssaultLevel_Cached(benchmark::State& state) {
    AssaultLevel a(static_cast<int>(state.range(0)));
    a.nav->Build(a.scene());
    for (auto _ : state)
        benchmark::DoNotOptimize(a.nav->Build(a.scene()));
    Report(state, a.nav->lastBuild());
}
BENCHMARK(BM_NavMeshBuild_AssaultLevel_Cached)->Arg(1)->Arg(23)->Unit(benchmark::kMillisecond);

// Recast and Detour on the same input over the same volume.
void BM_NavMeshBuild_AssaultLevel_Raw(benchmark::State& state) {
    AssaultLevel a(static_cast<int>(state.range(0)));
    const NavInput input = GatherNavInput(a.engine, a.scene());
    for (auto _ : state)
        RawBuild(input, false);
}
BENCHMARK(BM_NavMeshBuild_AssaultLevel_Raw)->Arg(1)->Arg(23)->Unit(benchmark::kMillisecond);

// Recast and Detour over the whole 160 m ground under the level, for scale.
void BM_NavMeshBuild_AssaultLevel_WholeGround_Raw(benchmark::State& state) {
    AssaultLevel a(static_cast<int>(state.range(0)));
    const NavInput input = GatherNavInput(a.engine, a.scene());
    for (auto _ : state)
        RawBuild(input, true);
}
BENCHMARK(BM_NavMeshBuild_AssaultLevel_WholeGround_Raw)
    ->Arg(1)
    ->Arg(23)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench_physics
