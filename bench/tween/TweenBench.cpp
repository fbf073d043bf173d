// The cost of the tween pass per running tween: the time per frame should grow in proportion
// to the number of tweens (compare the rows, or read the fitted complexity).

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace {

void BM_TweenPass(benchmark::State& state) {
    platform::Engine engine;
    engine.CreateEmptyScene("Bench");
    auto& tweens = platform::TweenSystem::Of(engine);
    const auto count = static_cast<int>(state.range(0));
    float sink = 0;
    for (int i = 0; i < count; ++i) {
        platform::GameObject& o = engine.CreateObject("Tweened");
        if (i % 2 == 0) {
            tweens.Value(o, 0.f, 1.f, 1.f)
                .SetEase(platform::Ease::OutBack)
                .SetLoop(platform::LoopType::PingPong)
                .OnUpdate([&sink](float v) { sink += v; });
        } else {
            tweens.MoveLocal(o.transform(), platform::Vector3{1, 2, 3}, 1.f)
                .SetLoop(platform::LoopType::Loop);
        }
    }
    for (auto _ : state) {
        engine.Step(1.0 / 60);
    }
    benchmark::DoNotOptimize(sink);
    state.SetComplexityN(count);
}
BENCHMARK(BM_TweenPass)->RangeMultiplier(4)->Range(64, 4096)->Complexity(benchmark::oN);

}  // namespace
