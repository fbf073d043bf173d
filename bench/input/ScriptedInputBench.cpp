// The cost of feeding a script each frame while many of its events are still ahead: it should
// not grow with the events waiting (compare the rows, or read the fitted complexity: O(1)).
// A one-hour script at one event a frame holds some 200k events.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace {

using platform::ScriptedInputEvent;

void BM_ScriptedInputFeedWithEventsAhead(benchmark::State& state) {
    platform::Engine engine;
    engine.CreateEmptyScene("Bench");
    auto& input = engine.AddSubsystem<platform::Input>(engine);
    const auto count = static_cast<int>(state.range(0));
    std::vector<ScriptedInputEvent> events;
    for (int i = 0; i < count; ++i) {
        ScriptedInputEvent e;
        e.byFrame = i % 2 == 1;  // "at" and "frame" lines interleaved
        e.at = 3600.0 + i;
        e.frame = 1'000'000 + i;
        e.key = 'q';
        events.push_back(e);
    }
    platform::ScriptedInput script(std::move(events), "bench");
    engine.Step(1.0 / 60);
    for (auto _ : state) {
        script.Feed(engine, input);
    }
    benchmark::DoNotOptimize(script.finished());
    state.SetComplexityN(count);
}
BENCHMARK(BM_ScriptedInputFeedWithEventsAhead)
    ->RangeMultiplier(16)
    ->Range(16, 262144)
    ->Complexity(benchmark::o1);

}  // namespace
