#include <algorithm>
#include <cstdio>
#include <map>

#include "SoldierFixture.h"

namespace {

using platform::Vector3;

// Twenty soldiers walking routes over the training yard (its stairs, ramps, crates, fire and
// the squad's field) for ten minutes of game time, on top of the yard's own squad.
class LongPatrolTest : public SoldierFixture {
protected:
    static std::string Routes() {
        const Vector3 spots[] = {{0, 0, -28}, {-10, 0, -28}, {10, 0, -28}, {0, 0, -20},
                                 {6, 0, -14}, {-6, 0, -14},  {16, 0, -22}, {-4, 0, 0},
                                 {8, 0, 10},  {-12, 0, 24},  {12, 0, 30},  {0, 0, 36},
                                 {-16, 0, 8}, {20, 0, 0},    {-8, 0, -20}, {4, 0, 22}};
        std::string points;
        for (size_t i = 0; i < std::size(spots); ++i)
            points += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) +
                      R"(", "position": [)" + Num(spots[i].x) + ", 0, " + Num(spots[i].z) + "]}";
        return R"({"id": "r", "name": "Route", "children": [)" + points + "]}";
    }

    static std::string Walker(int i) {
        // Each walks five of the spots, in order or at random.
        std::string points;
        for (int k = 0; k < 5; ++k)
            points +=
                std::string(k ? "," : "") + "\"r/P" + std::to_string((i * 3 + k * 5) % 16) + "\"";
        const char* type = i % 2 ? "Random" : "Sequential";
        std::string soldier =
            Soldier("W" + std::to_string(i), -10.0f + static_cast<float>(i), -24, 0,
                    R"("patrolSystem": {"patrolType": ")" + std::string(type) +
                        R"(", "updatePointDistance": 1.2, "points": [)" + points + "]}");
        // Routes cross the yard's fire: enough health to walk through it for ten minutes.
        soldier.insert(soldier.rfind(']'), R"(, {"type": "AIHealth", "health": 100000})");
        return soldier;
    }
};

TEST_F(LongPatrolTest, NoSoldierIsStuckOrOffTheMeshInTenMinutes) {
    std::string walkers;
    for (int i = 0; i < 20; ++i)
        walkers += "," + Walker(i);
    // The yard brings its own navigation settings (its squad's route points are seeds).
    World(R"({"name": "Yard", "template": "levels/AssaultYard"},)" + Routes() + walkers,
          GAME_MODE::Assault, false);
    struct Watch {
        Vector3 anchor;
        double since = 0;
        double worst = 0;
    };
    std::map<std::string, Watch> watch;
    int offMesh = 0;
    const int frames = 10 * 60 * 60;
    for (int f = 0; f < frames; ++f) {
        Frames(1);
        const double now = engine.time().time;
        for (int i = 0; i < 20; ++i) {
            const std::string name = "W" + std::to_string(i);
            const Vector3 p = Object(name).transform().position();
            Watch& w = watch[name];
            if (f == 0 || Vector3::Distance(p, w.anchor) > 0.5f) {
                w.anchor = p;
                w.since = now;
            }
            w.worst = std::max(w.worst, now - w.since);
            platform::NavMeshHit hit;
            if (f % 60 == 0 && !platform::NavMesh::SamplePosition(engine, p, hit, 0.5f))
                ++offMesh;
        }
    }
    double worst = 0;
    for (const auto& [name, w] : watch) {
        EXPECT_LT(w.worst, 3.0) << name << " stood still that long";
        worst = std::max(worst, w.worst);
    }
    RecordProperty("longest_stand_seconds", std::to_string(worst));
    std::printf("longest stand: %.2f s, %d moved on\n", worst, Count(R"("ev":"unstuck")"));
    EXPECT_EQ(offMesh, 0);
    EXPECT_EQ(Count(R"("ev":"spawn")"), 25) << "the walkers and the yard's squad";
    EXPECT_EQ(Count(R"("why":"off-navmesh")"), 0);
    EXPECT_EQ(errors, "");
}

}  // namespace
