// What the built-in player adds to a frame of the team match: the same match (a headless
// session started with --mode TDM) stepped with and without --autoplay. The player's own work
// is a few ray casts and, at most once a second, a path search; compare the Time columns of
// Arg(1) and Arg(0): the difference should stay well under 5 % of the 16.7 ms frame budget
// (and under 0.05 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "platform/core/Engine.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<app::GameSession> StartTeamMatch(bool autoplay) {
    app::Options o;
    o.headless = true;
    o.mode = "TDM";
    o.level = 1;
    o.autoplay = autoplay;
    o.frames = 90;  // the menu, the load of the match, its first frames
    o.dataDir = (std::filesystem::temp_directory_path() /
                 ("vantage-bench-autoplay-" + std::to_string(::getpid())))
                    .string();
    auto session = std::make_unique<app::GameSession>(o);
    session->Run();
    return session;
}

void BM_TeamMatchFrameWithAutoPlayer(benchmark::State& state) {
    auto session = StartTeamMatch(state.range(0) != 0);
    platform::Engine& engine = session->engine();
    for (auto _ : state)
        engine.Step(kFrame);
    state.counters["autoplay"] = static_cast<double>(state.range(0));
}
// 20 s of the match each: long enough for fights, short of its end.
BENCHMARK(BM_TeamMatchFrameWithAutoPlayer)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
