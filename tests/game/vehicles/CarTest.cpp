#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../ai/SoldierFixture.h"
#include "ai/AiS.h"
#include "ai/customDamage.h"
#include "platform/data/AssetLibrary.h"
#include "platform/math/Vector3.h"
#include "platform/render/MeshRenderer.h"
#include "weapons/RayBullet.h"

namespace {

using platform::Vector3;

// Cars on the flat test ground: a bare kinematic box driven by AiS for the driving, the real
// car and seated-driver templates for the wrecking, with the enemy counter of the game state.
class CarTest : public SoldierFixture {
protected:
    // A bare car at (x, 0, z) heading +Z, its AiS fields (a JSON object's items) added.
    static std::string BareCar(const std::string& ais, float x = 0, float z = 0) {
        return R"({"name": "Car", "position": [)" + Num(x) + ", 0, " + Num(z) +
               R"(], "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                  {"type": "BoxCollider", "size": [2, 1.5, 4], "center": [0, 0.75, 0]},
                  {"type": "AiS")" +
               (ais.empty() ? "" : ", " + ais) + "}]}";
    }

    // A waypoint (a trigger volume 5 m across, or a bare point) at (x, 0, z), under a loop
    // object when `parent` names one.
    static std::string Point(const std::string& name, float x, float z, bool trigger = true) {
        return R"({"name": ")" + name + R"(", "position": [)" + Num(x) + ", 0, " + Num(z) + "]" +
               (trigger ? R"(, "components": [{"type": "BoxCollider", "size": [5, 3, 5],
                             "center": [0, 1.5, 0], "isTrigger": true}])"
                        : "") +
               "}";
    }

    AiS& car(const std::string& name = "Car") { return *Object(name).GetComponent<AiS>(); }

    // The real car (kept in place: no speed) with its seated driver, and a count of two enemies.
    void CarWithDriver(const std::string& ais = R"("speedLimit": 0)",
                       const std::string& extra = "") {
        World(
            R"({"id": "car", "name": "Car", "template": "vehicles/EnemyCar", "position": [0, 0, 10],
                  "components": [{"type": "AiS", )" +
            ais + R"(}]},
                 {"name": "Driver", "template": "soldiers/SeatedRedSoldier", "position": [0, 0, 10],
                  "components": [{"type": "VehicleSeat", "vehicle": "car", "seat": [-0.42, -0.32, 0.05]}]})" +
            extra);
        game().BlueTeamScore = 2;
    }

    const Kestrune::RayBullet& Rifle() {
        m_rifle = engine.GetSubsystem<platform::AssetLibrary>()->Load<Kestrune::RayBullet>(
            "bullets/Rifle");
        return *m_rifle;
    }

    // One shot of the player's rifle from `from` along `dir` (the player's weapons hurt only
    // the red side).
    void Shoot(Vector3 from, Vector3 dir) {
        Kestrune::RayShot shot{from, dir};
        shot.targetTag = "RedTeamAI";
        Rifle().Fire(engine, shot);
    }

    int Deaths(const std::string& name) {
        int n = 0;
        for (const auto& e : Events("death"))
            n += e["name"] == name ? 1 : 0;
        return n;
    }

private:
    platform::AssetRef<Kestrune::RayBullet> m_rifle;
};

// The speed grows by accel x accel a frame, whatever the frame time, up to the limit: with the
// defaults 0.64 a frame, 10 after 16 frames.
TEST_F(CarTest, SpeedGrowsByAccelSquaredAFrameUpToTheLimit) {
    World(BareCar(""));  // its first frame has run
    struct Case {
        int frames;
        float speed;
    };
    int done = 1;
    for (const Case c : {Case{1, 0.64f}, {15, 9.6f}, {16, 10}, {300, 10}}) {
        Frames(c.frames - done);
        done = c.frames;
        EXPECT_NEAR(car().currentSpeed, c.speed, 1e-4f) << c.frames << " frames";
    }
}

// Only the trigger of its current waypoint moves a car on. A water zone on the road, or a
// later waypoint of its own loop that it passes first, leaves its course alone.
TEST_F(CarTest, OnlyTheCurrentWaypointsTriggerMovesTheCarOn) {
    struct Case {
        const char* what;
        std::string onTheRoad;  // at z = 12, between the car and its waypoint W1 at z = 30
    };
    const Case cases[] = {
        {"a stray trigger", Point("Water", 0, 12)},
        {"its own later waypoint", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool ownLater = c.onTheRoad.empty();
        World(BareCar(R"("waypoints": ["Loop/W1", "Loop/W2", "Loop/W3"])") + "," +
              R"({"id": "Loop", "name": "Loop", "children": [)" + Point("W1", 0, 30) + "," +
              Point("W2", ownLater ? 0 : 40, ownLater ? 12 : 30) + "," + Point("W3", -30, 30) +
              "]}" + (ownLater ? "" : "," + c.onTheRoad));
        Seconds(1.8);  // past z = 12
        ASSERT_GT(Object("Car").transform().position().z, 16);
        EXPECT_EQ(car().WPindexPointer, 0);
        Seconds(1.6);  // into W1
        EXPECT_EQ(car().WPindexPointer, 1);
        EXPECT_EQ(car().functionState, 1);
        EXPECT_EQ(Count("\"unstuck\""), 0);
    }
}

// Where the volumes of two waypoints overlap (a turn-round between the two lanes of a road),
// the car is inside the next one as it reaches the first: it moves on at once, no detour.
TEST_F(CarTest, ACarAlreadyInsideItsNextWaypointsVolumeMovesOn) {
    World(BareCar(R"("waypoints": ["Loop/W1", "Loop/W2", "Loop/W3"])") +
          // W2 made first: the car enters its volume in the step it enters W1's, just before.
          R"(, {"id": "Loop", "name": "Loop", "children": [)" + Point("W2", 3, 30) + "," +
          Point("W1", 0, 30) + "," + Point("W3", 3, 0) + "]}");
    int reachedW1 = -1, reachedW2 = -1;
    for (int frame = 0; frame < 600 && reachedW2 < 0; ++frame) {
        Frames(1);
        if (reachedW1 < 0 && car().WPindexPointer >= 1)
            reachedW1 = frame;
        if (car().WPindexPointer == 2)
            reachedW2 = frame;
    }
    ASSERT_GE(reachedW1, 0) << "W1 reached";
    ASSERT_GE(reachedW2, 0) << "W2 reached";
    EXPECT_LE(reachedW2 - reachedW1, 3) << "W2's volume was already round the car";
    Seconds(4);
    EXPECT_EQ(Count("\"unstuck\""), 0);
}

// A start index that is not one of the loop's waypoints is named in a warning and the car
// starts at the first.
TEST_F(CarTest, AStartBeyondTheLoopIsReportedAndStartsAtTheFirst) {
    for (const char* index : {"7", "-3", "2147483647"}) {
        SCOPED_TRACE(index);
        warnings.clear();
        World(BareCar(std::string(R"("waypoints": ["Loop/W1", "Loop/W2"], "WPindexPointer": )") +
                      index) +
              R"(, {"id": "Loop", "name": "Loop", "children": [)" + Point("W1", 0, 20) + "," +
              Point("W2", 20, 20) + "]}");
        EXPECT_NE(warnings.find("Car: AiS: WPindexPointer " + std::string(index)),
                  std::string::npos)
            << warnings;
        EXPECT_EQ(car().WPindexPointer, 0);
        Seconds(2.5);
        EXPECT_EQ(car().WPindexPointer, 1) << "W1 reached";
    }
}

// A car that cannot get into its waypoint's volume - the waypoint has none, or the car does
// not steer - gives the waypoint up after stuckSeconds without getting nearer, and says why.
TEST_F(CarTest, ACarThatGetsNoNearerGivesItsWaypointUp) {
    struct Case {
        const char* what;
        bool trigger;
        const char* ais;
    };
    for (const Case& c : {Case{"a waypoint without a volume", false, ""},
                          Case{"no steering", true, R"("smoothRotation": false, )"}}) {
        SCOPED_TRACE(c.what);
        World(BareCar(std::string(c.ais) + R"("waypoints": ["Loop/W1", "Loop/W2"])") + "," +
              R"({"id": "Loop", "name": "Loop", "children": [)" + Point("W1", 15, 20, c.trigger) +
              "," + Point("W2", -20, 0) + "]}");
        Seconds(8);
        const auto unstuck = Events("unstuck");
        ASSERT_FALSE(unstuck.empty());
        EXPECT_EQ(unstuck[0]["name"], "Car");
        EXPECT_EQ(unstuck[0]["why"], "no-progress");
        EXPECT_NEAR(unstuck[0]["to"][0].get<float>(), -20, 1e-3f) << "on to the next waypoint";
    }
}

// Round a small loop for three minutes: the car reaches waypoint after waypoint through their
// volumes, never goes long without one, and never leaves the loop's road.
TEST_F(CarTest, ACarKeepsDrivingRoundASmallLoop) {
    World(BareCar(R"("waypoints": ["Loop/W1", "Loop/W2", "Loop/W3", "Loop/W4"])", -12, -12) +
          R"(, {"id": "Loop", "name": "Loop", "children": [)" + Point("W1", -12, 12) + "," +
          Point("W2", 12, 12) + "," + Point("W3", 12, -12) + "," + Point("W4", -12, -12) + "]}");
    int last = car().WPindexPointer;
    int reached = 0;
    float since = 0, longest = 0, farthest = 0;
    for (int frame = 0; frame < 3 * 60 * 60; ++frame) {
        Frames(1);
        since += static_cast<float>(kFrame);
        if (car().WPindexPointer != last) {
            last = car().WPindexPointer;
            ++reached;
            longest = std::max(longest, since);
            since = 0;
        }
        const Vector3 p = Object("Car").transform().position();
        // Distance from the square's edge (its sides at +-12).
        const float off = std::abs(std::max(std::abs(p.x), std::abs(p.z)) - 12);
        farthest = std::max(farthest, off);
    }
    EXPECT_GT(reached, 60) << "a 96 m loop at 10 m/s, three minutes";
    EXPECT_LT(longest, 4.0f);
    EXPECT_LT(farthest, 6.0f);
    EXPECT_EQ(Count("\"unstuck\""), 0);
}

// However the car is wrecked - rifle hits, a grenade beside it, a physical bullet - it blows
// up (a real blast), its driver dies in it once, the enemy count drops by one, and the wreck
// goes a second later. More hits change nothing.
TEST_F(CarTest, AWreckedCarKillsItsDriverOnce) {
    struct Case {
        const char* how;
        std::string extra;
        int rifleHits;
    };
    const Case cases[] = {
        {"three rifle hits", "", 3},
        {"a grenade beside it", R"(, {"name": "Nade", "position": [1.2, 0.3, 10],
             "components": [{"type": "Grenade", "radius": 6, "power": 400, "damage": 100,
                             "time": 0.1, "damageFalloff": true, "effect": "effects/Explosion"}]})",
         0},
        {"a physical bullet", R"(, {"name": "Shell", "tag": "bullet", "position": [0, 2.4, 10],
             "components": [{"type": "SphereCollider", "radius": 0.05},
                            {"type": "Rigidbody", "mass": 0.1}]})",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CarWithDriver(R"("speedLimit": 0)", c.extra);
        for (int i = 0; i < c.rifleHits; ++i) {
            Shoot({5, 0.6f, 10}, Vector3::Left());
            Frames(1);
        }
        Seconds(0.5);
        ASSERT_TRUE(Object("Car").GetComponent<customDamage>()->wrecked());
        EXPECT_EQ(Count("\"wreck\""), 1);
        EXPECT_GE(Count("\"object\":\"Explosion\""), 1) << "the car's own blast";
        EXPECT_EQ(Deaths("Driver"), 1);
        EXPECT_EQ(game().BlueTeamScore, 1);
        Shoot({5, 0.6f, 10}, Vector3::Left());
        Seconds(1);
        EXPECT_EQ(engine.Find("Car"), nullptr) << "the wreck goes 1 s after the blast";
        Seconds(2);
        EXPECT_EQ(Deaths("Driver"), 1);
        EXPECT_EQ(game().BlueTeamScore, 1);
    }
}

// A wreck stops dead where it blew up (the fire stays on it) and shows burnt, lamps out.
TEST_F(CarTest, AWreckStopsDeadAndIsCharred) {
    CarWithDriver(R"("speedLimit": 10)");
    Seconds(1);
    ASSERT_GT(car().currentSpeed, 9);
    Object("Car").GetComponent<customDamage>()->Wreck();
    Frames(1);
    const Vector3 at = Object("Car").transform().position();
    Seconds(0.5);
    EXPECT_EQ(car().currentSpeed, 0);
    EXPECT_LT(Vector3::Distance(Object("Car").transform().position(), at), 1e-4f);
    for (const char* part : {"Car/Body", "Car/Lights/HeadlightL"}) {
        auto* look = Object("Car").transform().Find(std::string(part).substr(4));
        ASSERT_NE(look, nullptr) << part;
        auto* renderer = look->gameObject().GetComponent<platform::MeshRenderer>();
        EXPECT_EQ(renderer->color, Object("Car").GetComponent<customDamage>()->charred) << part;
        EXPECT_FALSE(renderer->unlit) << part;
    }
}

// Two rifle hits leave the car driving.
TEST_F(CarTest, ACarTakesAFewHitsBeforeItBlows) {
    CarWithDriver();
    Shoot({5, 0.6f, 10}, Vector3::Left());
    Shoot({5, 0.6f, 10}, Vector3::Left());
    Frames(2);
    EXPECT_FALSE(Object("Car").GetComponent<customDamage>()->wrecked());
    EXPECT_EQ(Deaths("Driver"), 0);
}

// The driver rides in his seat; shot through the side window he dies once, the count drops by
// one, and his car rolls to a stop. Wrecking it afterwards counts nothing more.
TEST_F(CarTest, TheDriverShotThroughTheWindowCountsOnce) {
    CarWithDriver(R"("speedLimit": 10)");
    Seconds(2);
    platform::Transform& carFrame = Object("Car").transform();
    platform::Transform& driver = Object("Driver").transform();
    ASSERT_GT(carFrame.position().z, 20) << "the car drove";
    EXPECT_LT(
        Vector3::Distance(driver.position(), carFrame.TransformPoint({-0.42f, -0.32f, 0.05f})),
        0.01f);
    for (int i = 0; i < 4 && Deaths("Driver") == 0; ++i) {
        const Vector3 chest = driver.position() + Vector3{0, 1.55f, 0};  // in the window
        Shoot(chest + Vector3{-6, 0, 0}, Vector3::Right());
        Frames(1);
    }
    Frames(1);
    EXPECT_EQ(Deaths("Driver"), 1);
    EXPECT_EQ(game().BlueTeamScore, 1);
    EXPECT_FALSE(Object("Car").GetComponent<customDamage>()->wrecked()) << "the car was not hit";
    Seconds(3);
    EXPECT_TRUE(car().parked());
    EXPECT_EQ(car().currentSpeed, 0);
    Object("Car").GetComponent<customDamage>()->Wreck();
    Seconds(2);
    EXPECT_EQ(Deaths("Driver"), 1);
    EXPECT_EQ(game().BlueTeamScore, 1);
}

}  // namespace
