// Each wrapped query beside the same query made straight on Bullet (_Raw) over the same
// level, so the wrapper's cost reads as the ratio of the two.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "TdmScene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

namespace bench_physics {
namespace {

using namespace platform;

struct Wrapped {
    Engine engine;
    PhysicsWorld& world = engine.AddSubsystem<PhysicsWorld>(engine);
    Wrapped() {
        engine.CreateEmptyScene("Bench");
        BuildScene(engine);
        world.SyncStructure();
    }
};

// Rays across the level at chest height, through a varying set of obstacles.
Vector3 RayStart(int i) {
    return {-55.0f + static_cast<float>(i % 23) * 5, 1.3f, -58};
}
const Vector3 kRayDir{0.1f, 0, 1};
constexpr float kRayLength = 110;

void BM_Raycast(benchmark::State& state) {
    Wrapped w;
    int i = 0;
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(w.world.Raycast(RayStart(i++), kRayDir, hit, kRayLength));
    }
}
BENCHMARK(BM_Raycast);

void BM_Raycast_Raw(benchmark::State& state) {
    RawBulletScene raw(Layout().boxes);
    int i = 0;
    for (auto _ : state) {
        Vector3 p;
        const Vector3 from = RayStart(i++);
        benchmark::DoNotOptimize(raw.Raycast(from, from + kRayDir.normalized() * kRayLength, p));
    }
}
BENCHMARK(BM_Raycast_Raw);

void BM_SphereCast(benchmark::State& state) {
    Wrapped w;
    int i = 0;
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(w.world.SphereCast(RayStart(i++), 0.4f, kRayDir, hit, 20));
    }
}
BENCHMARK(BM_SphereCast);

void BM_SphereCast_Raw(benchmark::State& state) {
    RawBulletScene raw(Layout().boxes);
    int i = 0;
    for (auto _ : state) {
        Vector3 p;
        const Vector3 from = RayStart(i++);
        benchmark::DoNotOptimize(raw.SphereCast(from, from + kRayDir.normalized() * 20, 0.4f, p));
    }
}
BENCHMARK(BM_SphereCast_Raw);

// Around each obstacle in turn, touching it and the ground.
Vector3 OverlapCenter(int i) {
    const auto& boxes = Layout().boxes;
    return boxes[1 + i % (boxes.size() - 1)].center;
}

void BM_OverlapSphere(benchmark::State& state) {
    Wrapped w;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(w.world.OverlapSphere(OverlapCenter(i++), 2.0f));
}
BENCHMARK(BM_OverlapSphere);

void BM_OverlapSphere_Raw(benchmark::State& state) {
    RawBulletScene raw(Layout().boxes);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.OverlapSphere(OverlapCenter(i++), 2.0f));
}
BENCHMARK(BM_OverlapSphere_Raw);

void BM_CheckSphere(benchmark::State& state) {
    Wrapped w;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(w.world.CheckSphere(OverlapCenter(i++), 2.0f));
}
BENCHMARK(BM_CheckSphere);

// A soldier-sized capsule walking over open ground (one move per iteration, back and forth).
void BM_CapsuleMove(benchmark::State& state) {
    Wrapped w;
    GameObject& o = w.engine.CreateObject("Soldier");
    o.transform().SetPosition({0, 0.02f, -20});
    auto* cc = o.AddComponent<CharacterController>();
    cc->SetRadius(0.4f);
    cc->SetHeight(1.8f);
    cc->SetCenter({0, 0.9f, 0});
    cc->Move({0, -0.1f, 0});
    int i = 0;
    for (auto _ : state) {
        const float dir = (i++ / 100) % 2 == 0 ? 1.0f : -1.0f;
        benchmark::DoNotOptimize(cc->Move({0.07f * dir, -0.05f, 0}));
    }
}
BENCHMARK(BM_CapsuleMove);

void BM_CapsuleMove_Raw(benchmark::State& state) {
    RawBulletScene raw(Layout().boxes);
    Vector3 c{0, 0.92f, -20};
    int i = 0;
    for (auto _ : state) {
        const float dir = (i++ / 100) % 2 == 0 ? 1.0f : -1.0f;
        c = raw.SweepCapsule(c, {0.07f * dir, 0, 0}, 0.4f, 1.8f, 0.3f);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_CapsuleMove_Raw);

// A player's fixed step: the ground check (a sphere of the capsule's radius cast down from the
// capsule's centre, half its height, as the first-person controller does) and the move. The
// cast starts inside the caster's own capsule; `ignore` leaves it out before the narrow phase.
// The raw twin runs first; the others print their cost per step against it (vs_raw) and in
// microseconds (us). Figures to hold: vs_raw <= 1.1 and us <= 3 with the capsule left out.
struct Player {
    Wrapped w;
    CharacterController* cc = nullptr;
    Player() {
        GameObject& o = w.engine.CreateObject("Player");
        o.transform().SetPosition({0, 0.02f, -20});
        cc = o.AddComponent<CharacterController>();
        cc->SetRadius(0.4f);
        cc->SetHeight(1.8f);
        cc->SetCenter({0, 0.9f, 0});
        cc->Move({0, -0.1f, 0});
    }
    void Step(int i, const Collider* ignore) {
        const float dir = (i / 100) % 2 == 0 ? 1.0f : -1.0f;
        RaycastHit hit;
        const Vector3 centre = cc->transform().position() + cc->center();
        benchmark::DoNotOptimize(w.world.SphereCast(centre, cc->radius(), Vector3::Down(), hit,
                                                    cc->height() / 2, kAllLayers,
                                                    QueryTriggerInteraction::Ignore, ignore));
        benchmark::DoNotOptimize(cc->Move({0.07f * dir, -0.05f, 0}));
    }
};

using Clock = std::chrono::steady_clock;
double g_rawStepSeconds = 0;

double SecondsPerIteration(const benchmark::State& state, Clock::duration elapsed) {
    return std::chrono::duration<double>(elapsed).count() /
           static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void ReportStep(benchmark::State& state, Clock::duration elapsed) {
    const double perStep = SecondsPerIteration(state, elapsed);
    state.counters["us"] = perStep * 1e6;
    if (g_rawStepSeconds > 0)
        state.counters["vs_raw"] = perStep / g_rawStepSeconds;
}

void BM_PlayerMoveWithGroundCheck_Raw(benchmark::State& state) {
    RawBulletScene raw(Layout().boxes);
    Vector3 c{0, 0.92f, -20};
    int i = 0;
    const Clock::time_point started = Clock::now();
    for (auto _ : state) {
        const float dir = (i++ / 100) % 2 == 0 ? 1.0f : -1.0f;
        Vector3 p;
        benchmark::DoNotOptimize(raw.SphereCast(c, c + Vector3::Down() * 0.9f, 0.4f, p));
        c = raw.SweepCapsule(c, {0.07f * dir, 0, 0}, 0.4f, 1.8f, 0.3f);
        benchmark::DoNotOptimize(c);
    }
    g_rawStepSeconds = SecondsPerIteration(state, Clock::now() - started);
    state.counters["us"] = g_rawStepSeconds * 1e6;
}
BENCHMARK(BM_PlayerMoveWithGroundCheck_Raw);

void BM_PlayerMoveWithGroundCheck(benchmark::State& state) {
    Player p;
    int i = 0;
    const Clock::time_point started = Clock::now();
    for (auto _ : state)
        p.Step(i++, p.cc);
    ReportStep(state, Clock::now() - started);
}
BENCHMARK(BM_PlayerMoveWithGroundCheck);

// The same step with the caster's own capsule not left out: Bullet solves the penetration.
void BM_PlayerMoveWithGroundCheck_SelfNotIgnored(benchmark::State& state) {
    Player p;
    int i = 0;
    const Clock::time_point started = Clock::now();
    for (auto _ : state)
        p.Step(i++, nullptr);
    ReportStep(state, Clock::now() - started);
}
BENCHMARK(BM_PlayerMoveWithGroundCheck_SelfNotIgnored);

}  // namespace
}  // namespace bench_physics
