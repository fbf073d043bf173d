// Cars on the game's own engine (headless, every service the program runs): one frame of a flat
// level with its car loop, with and without 3 cars of the real template driving the loop.
// BM_Cars/0 is the cars alone; BM_Cars/1 seats each car's driver too (a red soldier: his field
// of view, decisions and animation). Each iteration steps both worlds one frame and times them
// apart, so the counters are what the cars add to a frame:
//   per_car_of_frame  the added time per car over the 16.6 ms frame budget;
//   cars_of_sim       the added time of all 3 over the 1 ms a frame the busiest level's
//                     simulation may take.
// A car costs a constant a frame (AiS's turn and move, the seat's copy, its kinematic body's
// pose at each physics step), so the cost grows linearly with the cars.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CompositionRoot.h"
#include "platform/core/Engine.h"

namespace {

using namespace platform;

constexpr int kCars = 3;
constexpr double kFrame = 1.0 / 60;
constexpr double kFrameBudget = 0.0166;
constexpr double kSimulationBudget = 0.001;

const std::filesystem::path kAssets =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";

std::string Loop() {
    std::string out = R"({"id": "loop", "name": "Loop", "children": [)";
    const int xs[] = {-40, 40, 40, -40}, zs[] = {-30, -30, 30, 30};
    for (int i = 0; i < 4; ++i) {
        out +=
            std::string(i ? "," : "") + R"({"name": "W)" + std::to_string(i + 1) +
            R"(", "layer": "Ignore Raycast", "position": [)" + std::to_string(xs[i]) + ", 0, " +
            std::to_string(zs[i]) +
            R"(], "components": [{"type": "BoxCollider", "size": [5, 3, 5], "center": [0, 1.5, 0], "isTrigger": true}]})";
    }
    return out + "]}";
}

std::string Cars(bool drivers) {
    std::string out;
    for (int i = 0; i < kCars; ++i) {
        const std::string id = "car" + std::to_string(i + 1);
        const int start = i % 4;
        const int xs[] = {-40, 40, 40, -40}, zs[] = {-30, -30, 30, 30};
        out +=
            R"(,{"id": ")" + id + R"(", "name": ")" + id +
            R"(", "template": "vehicles/EnemyCar", "position": [)" + std::to_string(xs[start]) +
            ", 0, " + std::to_string(zs[start]) +
            R"(], "components": [{"type": "AiS", "waypoints": ["loop/W1", "loop/W2", "loop/W3", "loop/W4"], "WPindexPointer": )" +
            std::to_string((start + 1) % 4) + "}]}";
        if (drivers) {
            out +=
                R"(,{"name": "Driver)" + std::to_string(i + 1) +
                R"(", "template": "soldiers/SeatedRedSoldier", "components": [{"type": "VehicleSeat", "vehicle": ")" +
                id + R"(", "seat": [-0.42, -0.32, 0.05]}]})";
        }
    }
    return out;
}

struct World {
    Engine engine{[] {
        EngineOptions o;
        o.assetDir = kAssets;
        return o;
    }()};
    World(bool cars, bool drivers) {
        app::ComposeEngine(engine);
        const std::string json = R"({"name": "Cars", "objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
            )" + Loop() + (cars ? Cars(drivers) : "") +
                                 "]}";
        engine.LoadSceneFromJson(json, "cars-bench.json");
        for (int i = 0; i < 120; ++i)  // up to speed
            engine.Step(kFrame);
    }
    double Frame() {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Step(kFrame);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

void BM_Cars(benchmark::State& state) {
    const bool drivers = state.range(0) != 0;
    World without(false, false), with(true, drivers);
    double bare = 0, cars = 0;
    for (auto _ : state) {
        bare += without.Frame();
        cars += with.Frame();
    }
    const double n = static_cast<double>(state.iterations());
    const double added = std::max(0.0, (cars - bare) / n);
    state.counters["frame_ms"] = cars / n * 1e3;
    state.counters["per_car_of_frame"] = added / kCars / kFrameBudget;
    state.counters["cars_of_sim"] = added / kSimulationBudget;
}
BENCHMARK(BM_Cars)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
