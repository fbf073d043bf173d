// The weapon pick-up search of one physics step: the player before the yard's weapon rack,
// three pick-ups in reach among seven colliders. Its cost against the sphere overlap it is built on
// (the Bullet query through PhysicsWorld): the ratio should stay near 1 (target <= 1.5), because
// the handler adds only a tag test and a distance per collider found.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/CompositionRoot.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "player/FPController.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_PickupSearch_OverlapRatio(benchmark::State& state) {
    platform::EngineOptions options;
    // The source tree's assets, found from this file (bench/weapons/ -> assets/).
    options.assetDir =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
    platform::Engine engine(options);
    app::ComposeEngine(engine);
    engine.LoadSceneFromJson(R"({"name": "B", "objects": [
        {"name": "InputManager", "components": [{"type": "InputManager"}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
        {"template": "levels/AssaultYard"},
        {"template": "Player", "position": [0, 1.1, -25.2]}]})",
                             "pickup-bench.json");
    for (int i = 0; i < 60; ++i)
        engine.Step(kFrame);
    Kestrune::PickupWeapon& pickup =
        engine.Find("Player")->GetComponent<Kestrune::FPController>()->m_PickUpWeapon;
    const platform::Vector3 at = engine.Find("Player")->transform().position();
    constexpr int kCalls = 20000;
    using Clock = std::chrono::steady_clock;
    Clock::duration handler{}, raw{};
    size_t found = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kCalls; ++i)
            pickup.Handler();
        handler += Clock::now() - t0;
        t0 = Clock::now();
        for (int i = 0; i < kCalls; ++i)
            found +=
                platform::Physics::OverlapSphere(engine, at, pickup.radius, platform::kAllLayers,
                                                 platform::QueryTriggerInteraction::Collide)
                    .size();
        raw += Clock::now() - t0;
    }
    const double calls = static_cast<double>(state.iterations()) * kCalls;
    state.counters["handler_us"] =
        std::chrono::duration<double, std::micro>(handler).count() / calls;
    state.counters["overlap_us"] = std::chrono::duration<double, std::micro>(raw).count() / calls;
    state.counters["colliders"] = static_cast<double>(found) / calls;
    state.counters["ratio"] =
        std::chrono::duration<double>(handler).count() / std::chrono::duration<double>(raw).count();
    state.counters["ratio_target"] = 1.5;
    state.counters["candidate"] = pickup.weaponID ? 1 : 0;
}
BENCHMARK(BM_PickupSearch_OverlapRatio)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
