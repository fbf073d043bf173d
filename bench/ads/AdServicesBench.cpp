// The local ad services against the frame budget (1/60 s): their per-frame work (both services
// advancing their loads; the game holds three network ads and two placements) should be a
// negligible share of a frame, and opening the full-screen poster (about 25 UI objects, built in
// one frame) well under a tenth of one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/ads/AdServices.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UITypes.h"

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;

platform::AdsConfig ShippedConfig(platform::Log& log) {
    const std::filesystem::path assets =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
    return platform::AdsConfig::Load(assets / "config" / "ads.json", "config/ads.json", log);
}

// Wall time of one iteration as a share of the frame budget (1 = a whole frame).
void ReportShare(benchmark::State& state, std::chrono::steady_clock::time_point start) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["share_of_frame"] =
        seconds / static_cast<double>(std::max<int64_t>(state.iterations(), 1)) / kFrameBudget;
}

void BM_AdServicesFrame(benchmark::State& state) {
    platform::Engine engine;
    platform::RegisterUITypes(engine.types());
    engine.CreateEmptyScene("Bench");
    auto& services = engine.AddSubsystem<platform::AdServices>(engine, ShippedConfig(engine.log()));
    services.network().Initialize(services.config().networkAppId);
    services.video().Initialize(services.config().videoGameId);
    auto interstitial =
        services.network().CreateInterstitial(services.config().interstitial.unitId);
    interstitial->LoadAd({});
    services.network().RewardBasedVideo().LoadAd({}, services.config().rewardedVideo.unitId);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        services.OnFrameBegin();
    ReportShare(state, start);
}
BENCHMARK(BM_AdServicesFrame);

void BM_AdPanelOpenAndClose(benchmark::State& state) {
    platform::Engine engine;
    platform::RegisterUITypes(engine.types());
    engine.CreateEmptyScene("Bench");
    auto& services = engine.AddSubsystem<platform::AdServices>(engine, ShippedConfig(engine.log()));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        platform::AdPanel& panel =
            services.ShowPanel(platform::AdPanel::Kind::RewardedVideo, 15, "bench");
        panel.Skip();
        engine.Step(kFrameBudget);  // the closed panel is destroyed at the end of the frame
    }
    ReportShare(state, start);
}
BENCHMARK(BM_AdPanelOpenAndClose);

}  // namespace
