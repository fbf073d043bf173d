// What destroying costs: unloading a scene of N objects, and destroying 2,000 objects in one
// frame of a 20,000-object scene (1,000 roots with a child each). The cost must follow what is
// destroyed: the per-object figure (ns_per_object) stays flat as N grows, and 2k in one frame stays
// under 2 ms. The _Physics variants give each object a box collider in a physics world, to show the
// share of collider removal.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

class Ticker : public platform::Behaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    platform::Routine Wait() {
        for (;;)
            co_await platform::WaitForSeconds{1};
    }
};

std::unique_ptr<platform::Engine> MakeEngine(bool physics) {
    auto engine = std::make_unique<platform::Engine>();
    if (physics)
        engine->AddSubsystem<platform::PhysicsWorld>(*engine);
    engine->CreateEmptyScene("Full");
    return engine;
}

// `count` objects: roots with a mesh, a renderer and a behaviour, every other one with a child
// object (so half the objects are roots, half are children) holding a behaviour.
std::vector<platform::GameObject*> Populate(platform::Engine& engine, int count, bool colliders) {
    std::vector<platform::GameObject*> roots;
    roots.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count / 2; ++i) {
        platform::GameObject& o = engine.CreateObject("O");
        o.transform().SetPosition(
            {static_cast<float>(i % 200) * 3, 0, static_cast<float>(i / 200) * 3});
        o.AddComponent<platform::MeshFilter>();
        o.AddComponent<platform::MeshRenderer>();
        o.AddComponent<Ticker>();
        if (colliders)
            o.AddComponent<platform::BoxCollider>();
        engine.CreateObject("Child", &o.transform()).AddComponent<Ticker>();
        roots.push_back(&o);
    }
    return roots;
}

void Unload(benchmark::State& state, bool physics) {
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<platform::Engine> engine;
    for (auto _ : state) {
        state.PauseTiming();
        engine = MakeEngine(physics);
        Populate(*engine, count, physics);
        engine->Step(0.02);
        state.ResumeTiming();
        engine->CreateEmptyScene("Empty");  // unloads every object of "Full"
    }
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_UnloadScene(benchmark::State& state) {
    Unload(state, false);
}
BENCHMARK(BM_UnloadScene)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_UnloadScene_Physics(benchmark::State& state) {
    Unload(state, true);
}
BENCHMARK(BM_UnloadScene_Physics)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void DestroyInOneFrame(benchmark::State& state, bool physics, int routines = 0) {
    const int destroyed = static_cast<int>(state.range(0));
    std::unique_ptr<platform::Engine> engine;
    for (auto _ : state) {
        state.PauseTiming();
        engine = MakeEngine(physics);
        std::vector<platform::GameObject*> roots = Populate(*engine, 20000, physics);
        for (int i = 0; i < routines; ++i) {  // owned by objects that stay
            auto* t = roots[roots.size() - 1 - static_cast<size_t>(i)]->GetComponent<Ticker>();
            t->StartCoroutine(t->Wait());
        }
        engine->Step(0.02);
        engine->Step(0.02);
        // Roots with their child, spread evenly over the scene: `destroyed` objects in all.
        const size_t step = roots.size() * 2 / static_cast<size_t>(destroyed);
        for (size_t i = 0; i < roots.size(); i += step)
            engine->Destroy(roots[i]);
        state.ResumeTiming();
        engine->Step(0.001);  // no fixed step: the frame is the passes and the destroys
    }
    state.counters["budget_ms"] = 2;
}

void BM_DestroyInOneFrame(benchmark::State& state) {
    DestroyInOneFrame(state, false);
}
BENCHMARK(BM_DestroyInOneFrame)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// With 500 routines running elsewhere: destroying must not walk them for every component.
void BM_DestroyInOneFrame_WithRoutines(benchmark::State& state) {
    DestroyInOneFrame(state, false, 500);
}
BENCHMARK(BM_DestroyInOneFrame_WithRoutines)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_DestroyInOneFrame_Physics(benchmark::State& state) {
    DestroyInOneFrame(state, true);
}
BENCHMARK(BM_DestroyInOneFrame_Physics)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
