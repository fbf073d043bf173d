// The engine's frame against the bare work it wraps: N components updated through Engine::Step
// beside the same virtual calls made in a plain loop (the _Raw twin), so the frame's overhead
// reads as a ratio; and routines resumed by the scheduler beside a plain countdown.
#include <benchmark/benchmark.h>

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
        for (platform::Behaviour* c : live)
            c->LateUpdate();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameUpdate_Raw)->Arg(100)->Arg(1000)->Arg(5000);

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
