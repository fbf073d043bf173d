// The engine's frame against the bare work it wraps: N behaviours updated through Engine::Step
// beside the same virtual calls made in a plain loop (the _Raw twin), so the frame's overhead
// reads as a ratio (target: <= 4x); and routines resumed by the scheduler.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"

namespace {

class Spinner : public platform::Behaviour {
public:
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

class Waiter : public platform::Behaviour {
public:
    int resumed = 0;
    platform::Routine Loop() {
        for (;;) {
            co_await platform::NextFrame{};
            ++resumed;
        }
    }
};

void BM_FrameUpdate(benchmark::State& state) {
    platform::Engine engine;
    engine.CreateEmptyScene("Bench");
    for (int i = 0; i < state.range(0); ++i)
        engine.CreateObject("o").AddComponent<Spinner>();
    engine.Step(0.001);
    for (auto _ : state)
        engine.Step(0.001);  // below the fixed step: Update and LateUpdate passes only
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameUpdate)->Arg(100)->Arg(1000)->Arg(5000);

void BM_FrameUpdate_Raw(benchmark::State& state) {
    platform::Engine engine;
    engine.CreateEmptyScene("Bench");
    std::vector<platform::Behaviour*> live;
    for (int i = 0; i < state.range(0); ++i)
        live.push_back(engine.CreateObject("o").AddComponent<Spinner>());
    for (auto _ : state) {
        for (platform::Behaviour* c : live)
            c->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameUpdate_Raw)->Arg(100)->Arg(1000)->Arg(5000);

// Half the behaviours override Update, half override nothing; plus 5 inactive objects for each
// active one. Only the overriding half is in the Update list, so the frame costs what the bare
// loop over that half costs, times the dispatch ratio. Frames of both kinds interleaved.
class Still : public platform::Behaviour {};

void BM_FrameDispatch_Ratio(benchmark::State& state) {
    platform::Engine engine;
    engine.CreateEmptyScene("Bench");
    std::vector<platform::Behaviour*> updating;
    for (int i = 0; i < state.range(0); ++i) {
        updating.push_back(engine.CreateObject("o").AddComponent<Spinner>());
        engine.CreateObject("still").AddComponent<Still>();
        for (int k = 0; k < 5; ++k) {
            platform::GameObject& off = engine.CreateObject("off");
            off.AddComponent<Spinner>();
            off.SetActive(false);
        }
    }
    engine.Step(0.001);
    using Clock = std::chrono::steady_clock;
    Clock::duration framed{}, bare{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < 10; ++i)
            engine.Step(0.001);
        const auto t1 = Clock::now();
        for (int i = 0; i < 10; ++i) {
            for (platform::Behaviour* b : updating)
                b->Update();
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        framed += t1 - t0;
        bare += t2 - t1;
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(framed).count() / std::chrono::duration<double>(bare).count();
    state.counters["ratio_target"] = 4;
}
BENCHMARK(BM_FrameDispatch_Ratio)->Arg(1000)->Arg(5000);

void BM_RoutineResume(benchmark::State& state) {
    platform::Engine engine;
    engine.CreateEmptyScene("Bench");
    for (int i = 0; i < state.range(0); ++i) {
        auto* w = engine.CreateObject("o").AddComponent<Waiter>();
        w->StartCoroutine(w->Loop());
    }
    for (auto _ : state)
        engine.Step(0.001);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineResume)->Arg(100)->Arg(1000);

}  // namespace
