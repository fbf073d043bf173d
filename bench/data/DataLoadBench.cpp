// The data loaders against the raw library work they wrap, read as ratios:
// - JsonFile::Parse (the nesting scan, then the parse) beside nlohmann's parse of the same
//   scene text; the scan should cost at most a tenth of the parse (ratio <= 1.1).
// - AssetLibrary::Load of a kept asset beside a plain hash-map lookup of its path and a copy
//   of the shared pointer: the cost of a reference to an asset in scene data once loaded
//   (the path and type checks make it 2-3x the bare lookup, tens of nanoseconds).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/data/AssetRef.h"
#include "platform/data/JsonFile.h"

namespace {

std::string MenuText() {
    // The source tree's assets, found from this file (bench/data/ -> assets/).
    const auto assets =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
    std::ifstream in(assets / "scenes/Menu.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_ParseScene(benchmark::State& state) {
    const std::string text = MenuText();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::JsonFile::Parse(text, "scenes/Menu.json"));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseScene);

void BM_ParseScene_Raw(benchmark::State& state) {
    const std::string text = MenuText();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseScene_Raw);

struct BenchAsset : platform::DataAsset {
    float value = 0;
    static void Describe(platform::RecordFields<BenchAsset>& f) {
        f.Field("value", &BenchAsset::value);
    }
};

void BM_AssetLoadKept(benchmark::State& state) {
    platform::Engine engine;
    auto& assets = engine.AddSubsystem<platform::AssetLibrary>(
        engine.types(), engine.options().assetDir, engine.log());
    assets.Register<BenchAsset>("Bench");
    assets.LoadText<BenchAsset>("weapons/Rifle", R"({"type": "Bench", "value": 1})");
    for (auto _ : state)
        benchmark::DoNotOptimize(assets.Load<BenchAsset>("weapons/Rifle"));
}
BENCHMARK(BM_AssetLoadKept);

void BM_AssetLoadKept_Raw(benchmark::State& state) {
    std::unordered_map<std::string, std::shared_ptr<const BenchAsset>> kept;
    kept.emplace("weapons/Rifle", std::make_shared<BenchAsset>());
    for (auto _ : state) {
        std::shared_ptr<const BenchAsset> found = kept.find(std::string("weapons/Rifle"))->second;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_AssetLoadKept_Raw);

}  // namespace
