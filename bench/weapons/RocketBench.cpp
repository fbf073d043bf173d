// The soldiers' rocket (weapons/Rocket) on the game's own engine and templates, against the
// frame budget of 1/60 s. Each iteration steps one frame of an engine with the rocket and one
// of the same engine and scene without it; "added_us" is what the rocket adds to a frame and
// "of_frame" that share of the budget.
//
// BM_RocketInFlight: one rocket flying through open air (its look-ahead ray each physics step,
// its body, its smoke trail and flame). Target: of_frame <= 0.01 (a whole squad's worth of
// rockets in the air costs under a few per cent of a frame).
//
// BM_RocketBlastFrame: the frames in which a rocket is launched 0.5 m from a wall and bursts
// among 8 soldiers' worth of health and 4 crates: its spawn, the overlap, a line to each of
// the 12, the damage, the pushes and the pooled explosion. Target: of_frame <= 0.05 (rockets
// come one every 5 s a launcher).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/CompositionRoot.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/ProjectileLauncher.h"

namespace {

using platform::Vector3;

constexpr double kFrame = 1.0 / 60;
constexpr double kBudgetUs = 1e6 / 60;

std::string Scene() {
    std::string objects = R"({"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [200, 1, 200]}]},
        {"name": "Wall", "position": [0, 2, 10], "components": [
        {"type": "BoxCollider", "size": [20, 4, 0.4], "sharedMaterial": "Concrete"}]})";
    for (int i = 0; i < 8; ++i) {
        const float x = -3.5f + static_cast<float>(i);
        objects += R"(, {"name": "Target)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(x) + R"(, 1, 8.5], "components": [
            {"type": "CapsuleCollider", "radius": 0.35, "height": 1.8},
            {"type": "AIHealth", "health": 1000000}]})";
    }
    for (int i = 0; i < 4; ++i) {
        objects += R"(, {"name": "Crate)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(-3 + 2 * i) + R"(, 0.4, 7], "components": [
            {"type": "BoxCollider", "size": [0.8, 0.8, 0.8]}, {"type": "Rigidbody", "mass": 4}]})";
    }
    return R"({"name": "RocketRange", "objects": [)" + objects + "]}";
}

platform::EngineOptions Options() {
    platform::EngineOptions o;
    o.assetDir =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
    return o;
}

struct Range {
    platform::Engine engine{Options()};

    Range() {
        app::ComposeEngine(engine);
        engine.LoadSceneFromJson(Scene(), "bench-rockets.json");
        engine.Step(kFrame);
    }

    platform::GameObject* Fire(Vector3 from, Vector3 dir) {
        Kestrune::ProjectileLaunch launch{from, dir, 0, nullptr};
        platform::GameObject* rocket =
            Kestrune::ProjectileLauncher::Launch(engine, "weapons/Rocket", launch);
        if (rocket != nullptr)
            rocket->GetComponent<platform::Rigidbody>()->SetVelocity(dir.normalized() * 32);
        return rocket;
    }

    // The crates back in place and at rest, so every blast meets the same scene.
    void ResetCrates() {
        for (int i = 0; i < 4; ++i) {
            platform::GameObject* crate = engine.Find("Crate" + std::to_string(i));
            crate->transform().SetPosition({static_cast<float>(-3 + 2 * i), 0.4f, 7});
            crate->transform().SetRotation(platform::Quaternion::Identity());
            auto* body = crate->GetComponent<platform::Rigidbody>();
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
    }
};

using Clock = std::chrono::steady_clock;

void Report(benchmark::State& state, Clock::duration with, Clock::duration without) {
    const double added = std::chrono::duration<double, std::micro>(with - without).count() /
                         static_cast<double>(state.iterations());
    state.counters["added_us"] = added;
    state.counters["of_frame"] = added / kBudgetUs;
}

void BM_RocketInFlight(benchmark::State& state) {
    Range loaded, empty;
    platform::Ref<platform::GameObject> rocket;
    Clock::duration with{}, without{};
    for (auto _ : state) {
        if (!rocket) {  // up and away from everything; gone after its 4 s
            state.PauseTiming();
            rocket = loaded.Fire({0, 3, -20}, {0, 1, -0.2f});
            for (int i = 0; i < 30; ++i) {  // the trail fills up
                loaded.engine.Step(kFrame);
                empty.engine.Step(kFrame);
            }
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        loaded.engine.Step(kFrame);
        const auto t1 = Clock::now();
        empty.engine.Step(kFrame);
        const auto t2 = Clock::now();
        with += t1 - t0;
        without += t2 - t1;
    }
    Report(state, with, without);
}
BENCHMARK(BM_RocketInFlight)->Unit(benchmark::kMicrosecond);

void BM_RocketBlastFrame(benchmark::State& state) {
    Range loaded, empty;
    Clock::duration with{}, without{};
    int64_t blasts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        loaded.ResetCrates();
        empty.ResetCrates();
        for (int i = 0; i < 3; ++i) {  // the crates settle
            loaded.engine.Step(kFrame);
            empty.engine.Step(kFrame);
        }
        state.ResumeTiming();
        // A frame of 1/60 s holds no physics step now and then: step until the rocket is gone
        // (at most a few frames), and the same number without it.
        const auto t0 = Clock::now();
        platform::Ref<platform::GameObject> rocket = loaded.Fire({0, 1, 9.3f}, Vector3::Forward());
        int frames = 0;
        do {
            loaded.engine.Step(kFrame);
            ++frames;
        } while (rocket && frames < 4);
        const auto t1 = Clock::now();
        for (int i = 0; i < frames; ++i)
            empty.engine.Step(kFrame);
        const auto t2 = Clock::now();
        with += t1 - t0;
        without += t2 - t1;
        blasts += rocket ? 0 : 1;
    }
    Report(state, with, without);
    state.counters["burst_share"] =  // 1: every rocket burst in the frames measured
        static_cast<double>(blasts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RocketBlastFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
