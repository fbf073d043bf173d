// A frame of the real team match on the factory, built as the program builds it (a headless
// session started with --mode TDM): animation, weapons and effects included, with the soldier
// count raised to 20 a side. Budget: mean at most 1.0 ms a frame, p99 at most 2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIBehaviour.h"
#include "ai/AISpawnManager.h"
#include "app/GameSession.h"
#include "game/utility/Extension.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<app::GameSession> StartTeamMatch() {
    app::Options o;
    o.headless = true;
    o.mode = "TDM";
    o.level = 1;
    o.frames = 90;  // the menu, the load of the match, its first frames
    o.dataDir = (std::filesystem::temp_directory_path() /
                 ("vantage-bench-tdm-" + std::to_string(::getpid())))
                    .string();
    auto session = std::make_unique<app::GameSession>(o);
    session->Run();
    return session;
}

// Tops a side up to `total` living soldiers, placed in its spawn area like replacements.
void Raise(platform::Engine& engine, const char* tag, const char* area, int total) {
    auto* manager =
        engine.Find(std::string("Level1/") + area)->GetComponent<Kestrune::AI::AISpawnManager>();
    int have = static_cast<int>(engine.FindGameObjectsWithTag(tag).size());
    for (; have < total; ++have) {
        const platform::Vector3 at = Kestrune::Utility::Extension::RandomPositionInRectangle(
            manager->transform().position(), manager->lenght, manager->weight, engine.random());
        platform::GameObject* s =
            engine.Instantiate(manager->_AI, at, platform::Quaternion::Euler(manager->rotation));
        if (s == nullptr)
            return;
        if (auto* b = s->GetComponent<Kestrune::AI::AIBehaviour>())
            b->patrolSystem.points = manager->patrolPoint;
    }
}

void BM_TdmFactoryMatch(benchmark::State& state) {
    auto session = StartTeamMatch();
    platform::Engine& engine = session->engine();
    const int perSide = static_cast<int>(state.range(0));
    Raise(engine, "RedTeamAI", "EnemyAISpawnArea", perSide);
    Raise(engine, "BlueTeamAI", "FrendlyAISpawnArea", perSide);
    engine.Step(kFrame);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Step(kFrame);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1000);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
    state.counters["red"] = static_cast<double>(engine.FindGameObjectsWithTag("RedTeamAI").size());
    state.counters["blue"] =
        static_cast<double>(engine.FindGameObjectsWithTag("BlueTeamAI").size());
    state.counters["budget_ms"] = 1.0;
}
BENCHMARK(BM_TdmFactoryMatch)
    ->ArgName("per_side")
    ->Arg(20)
    ->Iterations(3600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
