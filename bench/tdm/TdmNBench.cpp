// TDM-N: 2N soldiers of the game's own components (behaviour, field of view, agent, attack,
// health, spawn areas) fighting on the team-match benchmark layout (a 120 m ground with 60
// boxes), headless and without animation, for 60 s at 60 Hz. One iteration is one simulated
// frame. The frame figures are taken from a run with the event log off; the counts a reader
// checks the work by come from a second run of the same seed with the log on (the log does
// not change what happens, only what it costs).
//
// Targets, one core, mean ms a frame: 0.04 / 0.10 / 0.35 at N = 10 / 20 / 50 with avoidance
// off, 0.10 / 0.21 / 0.77 with the crowd's steering on.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../physics/TdmScene.h"
#include "ai/AIBehaviour.h"
#include "ai/AISpawnManager.h"
#include "app/CompositionRoot.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace bench_tdm {
namespace {

using namespace platform;
using json = nlohmann::json;

constexpr double kDt = 1.0 / 60;
constexpr int kFrames = 3600;  // 60 s
constexpr int kRedLayer = 20;  // any two free layers: the sides see each other by layer
constexpr int kBlueLayer = 21;
constexpr float kEyeHeight = 1.6f;  // above the feet

// The layout's raw values (tdm-layout.json "soldier" and "behaviour").
struct Rules {
    float radius = 0.4f, height = 1.8f, speed = 3.5f;
    int health = 100, damage = 10;
    float fovRadius = 30, fovAngle = 110, engage = 20, chase = 40;
    float fireSeconds = 30 * kDt, respawnSeconds = 60 * kDt, arrive = 1.5f;
};

std::filesystem::path TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantage-tdmn-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                              : std::filesystem::temp_directory_path();
}

// One side's soldier as an object template: capsule, agent, health, view, behaviour.
json SoldierTemplate(const char* tag, int layer, int enemyLayer, bool avoidance) {
    const Rules r;
    json capsule = {{"type", "CapsuleCollider"},
                    {"height", r.height},
                    {"radius", r.radius},
                    {"center", {0, r.height / 2, 0}}};
    json agent = {{"type", "NavMeshAgent"}, {"speed", r.speed},   {"acceleration", 20},
                  {"angularSpeed", 720},    {"radius", r.radius}, {"height", r.height},
                  {"avoidance", avoidance}};
    json health = {{"type", "AIHealth"}, {"health", r.health}, {"maxHealth", r.health}};
    json view = {{"type", "AIFieldOfView"},
                 {"viewRadius", r.fovRadius},
                 {"viewAngle", r.fovAngle},
                 {"targetMask", 1 << enemyLayer},
                 {"obstacleMask", 1}};
    json shoot = {{"rayBullet", {{"damage", r.damage}, {"variance", 0}, {"numberbullet", 1}}},
                  {"delay", r.fireSeconds},
                  {"attackImpulse", 0},
                  {"attackRange", 100}};
    json behaviour = {
        {"type", "AIBehaviour"},
        {"shootDistance", r.engage},
        {"maxFollowDistance", r.chase},
        // Longer than the replacement's wait, which the dead soldier hosts.
        {"timeBeforeDestory", r.respawnSeconds + 0.5f},
        {"patrolSystem",
         {{"patrolType", "Random"}, {"points", json::array()}, {"updatePointDistance", r.arrive}}},
        {"attack", {{"attackPoint", "eyes"}, {"shoot", shoot}}}};
    json eyes = {{"id", "eyes"}, {"name", "Eyes"}, {"position", {0, kEyeHeight, 0}}};
    return {{"name", std::string(tag) + "Soldier"},
            {"tag", tag},
            {"layer", layer},
            {"components", {capsule, agent, health, view, behaviour}},
            {"children", {eyes}}};
}

// The counts of one run, from its event log and from looking at the soldiers each frame.
struct Counts {
    int shots[2] = {}, hits[2] = {}, kills[2] = {};  // by the side that shot / killed
    int respawns = 0, paths = 0;
    double fovSearches = 0, alive = 0, engaged = 0, speed = 0, stuck = 0;
};

// The team-match benchmark world: layout, navigation mesh, both sides and their spawn areas.
class World {
public:
    World(int n, bool avoidance, bool withLog) : m_assets(TempDir()), engine(Options(m_assets)) {
        WriteTemplates(avoidance);
        app::PrepareEngine(engine);
        engine.AddSubsystem<PhysicsWorld>(engine);
        engine.AddSubsystem<NavigationWorld>(engine, m_assets / "navmesh");
        if (withLog)
            engine.events().Attach(log);
        engine.CreateEmptyScene("TDM-N");
        GameObject& gm = engine.CreateObject("GameManager");
        gm.AddComponent<GameManager>()->GameMode = GAME_MODE::TDM;
        GameManager::Instance(engine)->gameStatus = GAME_STATUS::GAME_PLAY;
        bench_physics::BuildScene(engine);
        Settings();
        const auto& layout = bench_physics::Layout();
        for (const Vector3& p : layout.patrol) {
            GameObject& point = engine.CreateObject("PatrolPoint");
            point.transform().SetPosition(p);
            m_patrol.emplace_back(&point.transform());
        }
        Area("EnemyAISpawnArea", "bench/RedSoldier", {-53, 0, -53});
        Area("FrendlyAISpawnArea", "bench/BlueSoldier", {53, 0, 53});
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < n; ++i)
                Place(side, layout.spawns[static_cast<size_t>(side * 50 + i)], i);
        }
        // The mesh from the ground and the boxes (cached after the first run), then every
        // soldier's Start.
        engine.GetSubsystem<NavigationWorld>()->Build(*engine.activeScene());
        engine.Step(kDt);
        engine.Step(kDt);
    }
    ~World() {
        std::error_code ec;
        std::filesystem::remove_all(m_assets, ec);
    }

    std::filesystem::path m_assets;
    Engine engine;
    std::ostringstream log;

private:
    static EngineOptions Options(const std::filesystem::path& assets) {
        EngineOptions o;
        o.assetDir = assets;
        o.seed = 20240611;
        return o;
    }
    void WriteTemplates(bool avoidance) {
        std::filesystem::create_directories(m_assets / "templates" / "bench");
        std::ofstream(m_assets / "templates" / "bench" / "RedSoldier.json")
            << SoldierTemplate("RedTeamAI", kRedLayer, kBlueLayer, avoidance).dump(1);
        std::ofstream(m_assets / "templates" / "bench" / "BlueSoldier.json")
            << SoldierTemplate("BlueTeamAI", kBlueLayer, kRedLayer, avoidance).dump(1);
    }
    void Settings() {
        auto* s = engine.CreateObject("NavMeshSettings").AddComponent<NavMeshSettings>();
        s->agentRadius = 0.4f;
        s->agentHeight = 1.8f;
        s->agentClimb = 0.9f;
        s->agentSlope = 45;
        s->cellSize = 0.2f;
        s->cellHeight = 0.2f;
        s->walkableLayers = 1;  // the ground and the boxes, never the soldiers
    }
    void Area(const char* name, const char* soldier, Vector3 center) {
        GameObject& o = engine.CreateObject(name);
        o.transform().SetPosition(center);
        auto* m = o.AddComponent<Kestrune::AI::AISpawnManager>();
        m->_AI = soldier;
        m->lenght = 9;
        m->weight = 9;
        m->patrolPoint = m_patrol;
        m_templates.push_back(soldier);
    }
    void Place(int side, Vector3 feet, int i) {
        GameObject* s = engine.Instantiate(m_templates[static_cast<size_t>(side)], feet,
                                           Quaternion::Identity());
        if (s == nullptr)
            return;
        auto* b = s->GetComponent<Kestrune::AI::AIBehaviour>();
        b->patrolSystem.points = m_patrol;
        (void)i;
    }

    std::vector<Ref<Transform>> m_patrol;
    std::vector<std::string> m_templates;
};

int Side(const std::string& line) {
    return line.find("\"team\":\"BlueTeamAI\"") != std::string::npos ? 1 : 0;
}

// Per soldier: where it was a second ago, for the stuck test.
struct Track {
    Ref<GameObject> object;
    Vector3 last;
    Vector3 secondAgo;
    Vector3 destination;
    int frames = 0;
};

Counts Count(int n, bool avoidance) {
    World w(n, avoidance, true);
    Counts c;
    std::map<GameObject*, Track> tracks;
    double stuckSamples = 0, samples = 0, movingFrames = 0;
    for (int f = 0; f < kFrames; ++f) {
        w.engine.Step(kDt);
        for (auto* b : w.engine.FindObjectsOfType<Kestrune::AI::AIBehaviour>()) {
            if (b->Health() == nullptr || !b->Health()->IsAlive())
                continue;
            GameObject& o = b->gameObject();
            const Vector3 p = o.transform().position();
            Track& t = tracks[&o];
            if (!t.object) {
                t = Track{&o, p, p, Vector3{}, 0};
            }
            c.alive += 1;
            c.engaged += b->Target() != nullptr ? 1 : 0;
            c.speed += Vector3::Distance(p, t.last) / kDt;
            movingFrames += 1;
            if (auto* agent = b->NavAgent(); agent && !(agent->destination() == t.destination)) {
                t.destination = agent->destination();
                ++c.paths;
            }
            t.last = p;
            if (++t.frames % 60 == 0) {
                samples += 1;
                if (b->Target() == nullptr && Vector3::Distance(p, t.secondAgo) < 0.5f)
                    stuckSamples += 1;
                t.secondAgo = p;
            }
        }
        for (auto it = tracks.begin(); it != tracks.end();)
            it = it->second.object ? std::next(it) : tracks.erase(it);
    }
    std::istringstream lines(w.log.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"ev\":\"shot\"") != std::string::npos)
            ++c.shots[Side(line)];
        else if (line.find("\"ev\":\"hit\"") != std::string::npos)
            ++c.hits[1 - Side(line)];  // the hit soldier's side was shot by the other
        else if (line.find("\"ev\":\"death\"") != std::string::npos)
            ++c.kills[1 - Side(line)];
        else if (line.find("\"ev\":\"replacement\"") != std::string::npos)
            ++c.respawns;
    }
    c.fovSearches = c.alive / 12;  // each living soldier looks every 12 frames
    c.speed = movingFrames > 0 ? c.speed / movingFrames : 0;
    c.alive /= kFrames;
    c.engaged /= kFrames;
    c.stuck = samples > 0 ? stuckSamples / samples : 0;
    return c;
}

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    return v[i];
}

void BM_TdmN(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool avoidance = state.range(1) != 0;
    const Counts c = Count(n, avoidance);
    World w(n, avoidance, false);
    std::vector<double> ms;
    ms.reserve(kFrames);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        w.engine.Step(kDt);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1000);
    }
    double sum = 0;
    for (double m : ms)
        sum += m;
    const double mean = sum / static_cast<double>(ms.size());
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["realtime_x"] = kDt * 1000 / mean;
    state.counters["shots_red"] = c.shots[0];
    state.counters["shots_blue"] = c.shots[1];
    state.counters["hits_red"] = c.hits[0];
    state.counters["hits_blue"] = c.hits[1];
    state.counters["kills_red"] = c.kills[0];
    state.counters["kills_blue"] = c.kills[1];
    state.counters["respawns"] = c.respawns;
    state.counters["fov_searches"] = c.fovSearches;
    state.counters["paths"] = c.paths;
    state.counters["alive"] = c.alive;
    state.counters["engaged"] = c.engaged;
    state.counters["speed_mps"] = c.speed;
    state.counters["stuck"] = c.stuck;
    std::printf(
        "TDM-%d %s: mean %.4f median %.4f p99 %.4f max %.4f ms a frame, %.0fx real time; shots "
        "%d/%d hits %d/%d kills %d/%d (red/blue), respawns %d, searches %.0f, paths %d, alive "
        "%.1f engaged %.1f, %.2f m/s, stuck %.1f%%\n",
        n, avoidance ? "crowd" : "no-avoid", mean, Percentile(ms, 0.5), Percentile(ms, 0.99),
        *std::max_element(ms.begin(), ms.end()), kDt * 1000 / mean, c.shots[0], c.shots[1],
        c.hits[0], c.hits[1], c.kills[0], c.kills[1], c.respawns, c.fovSearches, c.paths, c.alive,
        c.engaged, c.speed, c.stuck * 100);
}
BENCHMARK(BM_TdmN)
    ->ArgNames({"N", "crowd"})
    ->ArgsProduct({{10, 20, 50}, {0, 1}})
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench_tdm
