// Shots and what they leave, on the game's own engine (app::ComposeEngine) and templates.
//
// BM_ImpactsFrame: 100 shells in flight and 500 bullet holes with their bursts, one frame per
// iteration, interleaved with frames of the same engine and scene without them. "added_us" is
// what they add to a frame; "of_budget" is that over the target of 0.1 ms (meets it below 1).
// The shells' share includes Bullet integrating 100 bodies.
//
// BM_RayBulletEightPellets: one shotgun shot (8 rays, each leaving a hole, a burst and a sound
// once the pool is full) against BM_RayBulletEightPellets_Raw, the 8 bare rays through the
// same physics world; target <= 20 us a shot.
//
// BM_MinuteOfAutomaticFire: 60 s of game time at 60 frames a second, 10 shots a second at
// walls of three materials. Counters: objects and resident memory after the first 30 s (the
// three hole pools of 64 are full after 192 shots) and their growth over the 30 s after; flat
// memory is 0 growth.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/CompositionRoot.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetLibrary.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/EffectPool.h"
#include "weapons/ProjectileLauncher.h"
#include "weapons/RayBullet.h"

namespace {

using platform::Vector3;

constexpr double kFrame = 1.0 / 60;

constexpr const char* kRange = R"({"name": "Range", "objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [200, 1, 200]}]},
    {"name": "Concrete", "position": [-4, 2, 10], "components": [
        {"type": "BoxCollider", "size": [4, 4, 0.2], "sharedMaterial": "Concrete"}]},
    {"name": "Metal", "position": [0, 2, 10], "components": [
        {"type": "BoxCollider", "size": [4, 4, 0.2], "sharedMaterial": "Metal"}]},
    {"name": "Wood", "position": [4, 2, 10], "components": [
        {"type": "BoxCollider", "size": [4, 4, 0.2], "sharedMaterial": "Wood"}]}]})";

platform::EngineOptions Options() {
    platform::EngineOptions o;
    o.assetDir =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
    return o;
}

struct Range {
    platform::Engine engine{Options()};
    platform::AssetRef<Kestrune::RayBullet> rifle, shotgun;

    Range() {
        app::ComposeEngine(engine);
        engine.LoadSceneFromJson(kRange, "bench-range.json");
        auto* assets = engine.GetSubsystem<platform::AssetLibrary>();
        rifle = assets->Load<Kestrune::RayBullet>("bullets/Rifle");
        shotgun = assets->Load<Kestrune::RayBullet>("bullets/Shotgun");
        engine.Step(kFrame);
    }

    // A rifle shot at a point of the walls that moves with i, so holes spread out.
    int Shoot(int i) {
        Kestrune::RayShot shot;
        shot.origin = {-5.5f + static_cast<float>(i % 23) * 0.5f,
                       0.5f + static_cast<float>(i % 7) * 0.5f, 0};
        shot.direction = Vector3::Forward();
        return rifle->Fire(engine, shot);
    }

    // Shells that drift upward without gravity: in flight, touching nothing.
    void LaunchShells(int n) {
        for (int i = 0; i < n; ++i) {
            Kestrune::ProjectileLaunch launch;
            launch.origin = {static_cast<float>(i % 10) - 5, 20, static_cast<float>(i / 10) - 5};
            launch.direction = Vector3::Up();
            platform::GameObject* shell =
                Kestrune::ProjectileLauncher::Launch(engine, "weapons/LauncherShell", launch);
            auto* body = shell->GetComponent<platform::Rigidbody>();
            body->SetUseGravity(false);
            body->SetVelocity({0, 0.01f, 0});
        }
    }
};

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_ImpactsFrame(benchmark::State& state) {
    Range loaded, empty;
    for (const char* hole : {"decals/HoleConcrete", "decals/HoleMetal", "decals/HoleWood"})
        platform::EffectPool::Of(loaded.engine).SetCapacity(hole, 200);
    for (int i = 0; i < 500; ++i)
        loaded.Shoot(i);
    loaded.LaunchShells(100);
    for (int i = 0; i < 120; ++i) {  // the bursts die out; holes and shells stay
        loaded.engine.Step(kFrame);
        empty.engine.Step(kFrame);
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration withLoad{}, without{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        loaded.engine.Step(kFrame);
        const auto t1 = Clock::now();
        empty.engine.Step(kFrame);
        const auto t2 = Clock::now();
        withLoad += t1 - t0;
        without += t2 - t1;
    }
    const double added = std::chrono::duration<double, std::micro>(withLoad - without).count() /
                         static_cast<double>(state.iterations());
    state.counters["added_us"] = added;
    state.counters["of_budget"] = added / 100;
    state.counters["holes"] =
        platform::EffectPool::Of(loaded.engine).LiveCount("decals/HoleConcrete") +
        platform::EffectPool::Of(loaded.engine).LiveCount("decals/HoleMetal") +
        platform::EffectPool::Of(loaded.engine).LiveCount("decals/HoleWood");
}
BENCHMARK(BM_ImpactsFrame)->Unit(benchmark::kMicrosecond);

void BM_RayBulletEightPellets(benchmark::State& state) {
    Range range;
    Kestrune::RayShot shot;
    shot.origin = {0, 2, 0};
    shot.direction = Vector3::Forward();
    for (int i = 0; i < 200; ++i)  // fill the pool: the steady state reuses holes
        range.shotgun->Fire(range.engine, shot);
    for (auto _ : state)
        benchmark::DoNotOptimize(range.shotgun->Fire(range.engine, shot));
    state.counters["budget_us"] = 20;
}
BENCHMARK(BM_RayBulletEightPellets)->Unit(benchmark::kMicrosecond);

void BM_RayBulletEightPellets_Raw(benchmark::State& state) {
    Range range;
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i) {
            platform::RaycastHit hit;
            benchmark::DoNotOptimize(platform::Physics::Raycast(
                range.engine, {0, 2, 0}, Vector3{0.01f * static_cast<float>(i), 0, 1}, hit, 30));
        }
    }
}
BENCHMARK(BM_RayBulletEightPellets_Raw)->Unit(benchmark::kMicrosecond);

void BM_MinuteOfAutomaticFire(benchmark::State& state) {
    for (auto _ : state) {
        Range range;
        size_t objectsAtFull = 0;
        long rssAtFull = 0;
        int shots = 0;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (frame % 6 == 0)
                range.Shoot(shots++);
            range.engine.Step(kFrame);
            if (frame == 60 * 30) {
                objectsAtFull = range.engine.AllObjects().size();
                rssAtFull = ResidentKb();
            }
        }
        state.counters["shots"] = shots;
        state.counters["objects_at_30s"] = static_cast<double>(objectsAtFull);
        state.counters["objects_growth"] = static_cast<double>(range.engine.AllObjects().size()) -
                                           static_cast<double>(objectsAtFull);
        state.counters["rss_at_30s_kb"] = static_cast<double>(rssAtFull);
        state.counters["rss_growth_kb"] = static_cast<double>(ResidentKb() - rssAtFull);
        state.counters["pool_created"] =
            static_cast<double>(platform::EffectPool::Of(range.engine).created());
    }
}
BENCHMARK(BM_MinuteOfAutomaticFire)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
