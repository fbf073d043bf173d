// Starting an Assault level: the scene loaded the way the menus start a mission, the chosen
// level's content built from its template, the first frames run (the navigation mesh read from
// its cache, filled by the first iteration). `of_budget` is the time over the 300 ms a level
// may take to load; the scene alone (no level chosen) shows what the level's build adds.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/CompositionRoot.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"

namespace {

using namespace platform;

constexpr double kBudgetSeconds = 0.300;

const std::filesystem::path kAssets =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";

EngineOptions Options() {
    EngineOptions o;
    o.assetDir = kAssets;
    o.fallbackScene = "Menu";
    return o;
}

struct Game {
    Engine engine{Options()};
    Game() {
        app::ComposeEngine(engine);
        engine.GetSubsystem<NavigationWorld>()->SetCacheDirectory(
            std::filesystem::temp_directory_path() / "vantage-bench-navmesh-assault-levels");
    }
    void Load(const char* scene) {
        engine.LoadScene(scene);
        for (int i = 0; i < 3; ++i)
            engine.Step(1.0 / 60);
    }
    // Level 0: the scene with no mission chosen, so no level is built.
    void Start(int level) {
        GameManager& game = *GameManager::Instance(engine);
        game.GameMode = GAME_MODE::Assault;
        game.currentLevel = level == 0 ? 1 : level;
        game.gameStatus = level == 0 ? GAME_STATUS::SELECTION : GAME_STATUS::GAME_PLAY;
        Load("Assault");
    }
};

void BM_AssaultLevelStart(benchmark::State& state) {
    Game g;
    const int level = static_cast<int>(state.range(0));
    g.Load("Menu");
    g.Start(level);  // fills the navigation mesh cache
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.Load("Menu");
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        g.Start(level);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["polygons"] = g.engine.GetSubsystem<NavigationWorld>()->lastBuild().polygons;
    state.counters["of_budget"] =
        seconds / static_cast<double>(state.iterations()) / kBudgetSeconds;
}
// 0: the scene alone; 1 and 5 the village, 13 and 23 the factory, 20 the busiest yard level.
BENCHMARK(BM_AssaultLevelStart)
    ->Arg(0)
    ->Arg(1)
    ->Arg(5)
    ->Arg(13)
    ->Arg(20)
    ->Arg(23)
    ->Unit(benchmark::kMillisecond);

}  // namespace
