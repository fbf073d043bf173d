// The cost of a frame of the gameplay scene, built as the program builds it: a headless game
// session started with --mode Assault --level 1 (the menu first, then the mission scene with
// its 36 levels, one of them active). Figures against a frame budget: an empty Assault frame
// should stay under 0.05 ms, and 20,000 inactive objects added to the scene should add no more
// than 5 % to it, because every service finds its work in the lists of what is active.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Idler : public platform::Behaviour {
public:
    int frames = 0;
    void Update() override { ++frames; }
};

std::unique_ptr<app::GameSession> StartAssault() {
    app::Options o;
    o.headless = true;
    o.mode = "Assault";
    o.level = 1;
    o.frames = 90;  // the menu, the load of the mission scene, the first frames of the mission
    o.dataDir =
        (std::filesystem::temp_directory_path() / ("vantage-bench-" + std::to_string(::getpid())))
            .string();
    auto session = std::make_unique<app::GameSession>(o);
    session->Run();
    return session;
}

// 20k objects that never wake: a mesh, a renderer and a behaviour each, under inactive roots.
void AddInactive(platform::Engine& engine, int count) {
    platform::GameObject* holder = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) {
            holder = &engine.CreateObject("InactiveGroup");
            holder->SetActive(false);
        }
        platform::GameObject& o = engine.CreateObject("Inactive", &holder->transform());
        o.AddComponent<platform::MeshFilter>();
        o.AddComponent<platform::MeshRenderer>();
        o.AddComponent<Idler>();
    }
    engine.Step(kFrame);
}

void Census(platform::Engine& engine, benchmark::State& state) {
    int total = 0, active = 0;
    for (platform::GameObject* o : engine.AllObjects()) {
        for (const auto& c : o->components()) {
            ++total;
            active += c->isActiveAndEnabled();
        }
    }
    state.counters["components"] = total;
    state.counters["active"] = active;
}

void BM_AssaultFrame(benchmark::State& state) {
    auto session = StartAssault();
    platform::Engine& engine = session->engine();
    if (state.range(0) > 0)
        AddInactive(engine, static_cast<int>(state.range(0)));
    for (auto _ : state)
        engine.Step(kFrame);
    Census(engine, state);
    state.counters["budget_us"] = 50;  // the Time column is the frame
}
BENCHMARK(BM_AssaultFrame)->Arg(0)->Arg(20000)->Unit(benchmark::kMicrosecond);

// One session (the game keeps its state in statics, so two sessions in one process would share
// it): 6,000 frames timed before and 6,000 after 20k inactive objects join the scene. The
// ratio of the two (target <= 1.05).
void BM_AssaultFrame_InactiveRatio(benchmark::State& state) {
    auto session = StartAssault();
    platform::Engine& engine = session->engine();
    using Clock = std::chrono::steady_clock;
    auto timeFrames = [&engine](int frames) {
        const auto t0 = Clock::now();
        for (int i = 0; i < frames; ++i)
            engine.Step(kFrame);
        return Clock::now() - t0;
    };
    Clock::duration plain{}, crowded{};
    for (auto _ : state)
        plain += timeFrames(2000);
    AddInactive(engine, 20000);
    for (int64_t i = 0; i < state.iterations(); ++i)
        crowded += timeFrames(2000);
    const double frames = static_cast<double>(state.iterations()) * 2000;
    state.counters["plain_us"] = std::chrono::duration<double, std::micro>(plain).count() / frames;
    state.counters["with_20k_inactive_us"] =
        std::chrono::duration<double, std::micro>(crowded).count() / frames;
    state.counters["ratio"] = std::chrono::duration<double>(crowded).count() /
                              std::chrono::duration<double>(plain).count();
    state.counters["ratio_target"] = 1.05;
}
BENCHMARK(BM_AssaultFrame_InactiveRatio)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
