// What loading a model costs: the game's soldier through the engine's loader (parse, checks,
// the frame conversion, the clips) against tinygltf's parse of the same file alone.
#include <benchmark/benchmark.h>

#include <string>

#include <tiny_gltf.h>

#include "platform/model/ModelLoader.h"

namespace {

const std::string kSoldier = std::string(VANTAGE_MODEL_DIR) + "/soldier.gltf";

void BM_LoadSoldier(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ModelLoader::Load(kSoldier));
}
BENCHMARK(BM_LoadSoldier)->Unit(benchmark::kMicrosecond);

void BM_LoadSoldier_Raw(benchmark::State& state) {
    for (auto _ : state) {
        tinygltf::TinyGLTF gltf;
        tinygltf::Model model;
        std::string error, warning;
        benchmark::DoNotOptimize(gltf.LoadASCIIFromFile(&model, &error, &warning, kSoldier));
    }
}
BENCHMARK(BM_LoadSoldier_Raw)->Unit(benchmark::kMicrosecond);

}  // namespace
