// Soldiers on the game's own engine (every service the program runs, headless), one frame per
// iteration of BM_Soldiers: each soldier decides every frame, searches its field of view every
// 0.2 s, walks with its agent in the crowd, and the ones that see the target shoot at it;
// each carries the generated soldier model's skeleton and an animator playing idle/walk/run
// on "Speed" with foot and head IK, driven by the soldier's animator handler.
// Target on one core: 40 soldiers <= 0.6 ms a frame. BM_FieldOfView is one search over 40
// candidates in range; target <= 15 us. "of_budget" is the time over the target (it meets it
// below 1; the library prints it with an "s"). The frame grows with the soldiers (linear, plus
// the crowd's avoidance among neighbours); a search with its candidates (one overlap, one ray
// each).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ai/AIFieldOfView.h"
#include "app/CompositionRoot.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/model/BuildModelSkeleton.h"
#include "platform/model/ModelLoader.h"

namespace {

using namespace platform;

const std::filesystem::path kAssets =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";

EngineOptions Options() {
    EngineOptions o;
    o.assetDir = kAssets;
    return o;
}

const Model& Soldier() {
    static const Model model =
        ModelLoader::Load((std::filesystem::path(VANTAGE_MODEL_DIR) / "soldier.gltf").string());
    return model;
}

std::shared_ptr<AnimatorController> Locomotion() {
    auto c = std::make_shared<AnimatorController>();
    for (const char* name : {"Speed", "Direction", "IK Left Foot", "IK Right Foot"})
        c->parameters.push_back({name, AnimatorParameterType::Float});
    AnimatorLayer base;
    base.name = "Base";
    AnimatorState move;
    move.name = "Move";
    move.blendTree.type = BlendTreeType::Simple1D;
    move.blendTree.parameterX = 0;
    move.blendTree.children = {{"idle", 0, {}, 1}, {"walk", 1.5f, {}, 1}, {"run", 4, {}, 1}};
    base.states.push_back(move);
    c->layers = {base};
    return c;
}

std::string Num(float v) {
    return std::to_string(v);
}

// A field with `soldiers` soldiers in rows, each walking a square of its own, and a target
// (a sphere with health on the player's layer) that the front rows see and shoot at.
std::string Field(int soldiers) {
    std::string objects = R"({"name": "Ground", "position": [0, -0.5, 0],
        "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
        {"name": "Nav", "components": [{"type": "NavMeshSettings", "walkableLayers": 1}]},
        {"name": "Target", "layer": "Player", "position": [0, 1, 30],
         "components": [{"type": "SphereCollider", "radius": 0.4},
                        {"type": "AIHealth", "health": 1000000000}]})";
    for (int i = 0; i < soldiers; ++i) {
        const float x = static_cast<float>(i % 10) * 6 - 27;
        const float z = static_cast<float>(i / 10) * 8 - 10;
        std::string points;
        const float corners[4][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
        for (int k = 0; k < 4; ++k)
            points += std::string(k ? "," : "") + R"({"name": "P)" + std::to_string(k) +
                      R"(", "position": [)" + Num(x + corners[k][0]) + ", 0, " +
                      Num(z + corners[k][1]) + "]}";
        const std::string id = "r" + std::to_string(i);
        objects += R"(, {"id": ")" + id + R"(", "name": "Route", "children": [)" + points + "]}";
        objects += R"(, {"name": "S)" + std::to_string(i) +
                   R"(", "template": "soldiers/RedSoldier", "position": [)" + Num(x) + ", 0, " +
                   Num(z) + R"(], "components": [{"type": "AIBehaviour", "shootDistance": 40,
                     "maxFollowDistance": 45, "patrolSystem": {"patrolType": "Sequential",
                     "points": [")" +
                   id + R"(/P0", ")" + id + R"(/P1", ")" + id + R"(/P2", ")" + id + R"(/P3"]}}]})";
    }
    return R"({"name": "Bench", "objects": [)" + objects + "]}";
}

// Gives a soldier the model's skeleton and an animator, before its first frame.
void Animate(Engine& engine, GameObject& soldier) {
    BuildModelSkeleton(engine, Soldier().skin, soldier.transform());
    auto* animator = soldier.AddComponent<Animator>();
    for (const auto& clip : Soldier().clips)
        animator->AddClip(clip);
    static const auto controller = Locomotion();
    animator->SetController(controller);
}

struct SoldierField {
    Engine engine{Options()};
    explicit SoldierField(int soldiers) {
        app::ComposeEngine(engine);
        engine.LoadSceneFromJson(Field(soldiers), "bench-soldiers.json");
        for (int i = 0; i < soldiers; ++i)
            Animate(engine, *engine.Find("S" + std::to_string(i)));
        for (int i = 0; i < 120; ++i)  // the mesh, the first searches, walking speed
            engine.Step(1.0 / 60);
    }
};

void BM_Soldiers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SoldierField field(n);
    for (auto _ : state)
        field.engine.Step(1.0 / 60);
    state.counters["of_budget"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 0.6e-3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(n) + " soldiers; budget 0.6 ms a frame for 40");
}
BENCHMARK(BM_Soldiers)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

// One soldier and 40 living targets inside its cone and radius, none hidden.
void BM_FieldOfView(benchmark::State& state) {
    Engine engine{Options()};
    app::ComposeEngine(engine);
    std::string objects = R"({"name": "Ground", "position": [0, -0.5, 0],
        "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
        {"name": "S", "template": "soldiers/RedSoldier"})";
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>(i % 8) * 2 - 7;
        const float z = 6 + static_cast<float>(i / 8) * 3;
        objects += R"(, {"name": "T", "layer": "Player", "position": [)" + Num(x) + ", 1, " +
                   Num(z) + R"(], "components": [{"type": "SphereCollider", "radius": 0.3},
                     {"type": "AIHealth"}]})";
    }
    engine.LoadSceneFromJson(R"({"name": "Sight", "objects": [)" + objects + "]}", "bench.json");
    engine.Step(1.0 / 60);
    auto& fov = *engine.Find("S")->GetComponent<Kestrune::AI::AIFieldOfView>();
    fov.FindVisibleTargets();
    if (fov.VisibleTargets().size() != 40)
        state.SkipWithError("the 40 candidates are not all seen");
    for (auto _ : state)
        fov.FindVisibleTargets();
    state.counters["of_budget"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 15e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel("40 candidates; budget 15 us");
}
BENCHMARK(BM_FieldOfView)->Unit(benchmark::kMicrosecond);

}  // namespace
