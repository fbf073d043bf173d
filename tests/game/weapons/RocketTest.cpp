#include <cmath>

#include "ImpactFixture.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/ProjectileLauncher.h"

namespace {

using platform::Vector3;

// The game's rocket (weapons/Rocket: 60 at the centre, 4.5 m, flying 32 m/s) fired along +Z at
// a wall whose face is at z = 9.8, from inside a shooter ball at z = 7.
class RocketTest : public ImpactFixture {
protected:
    static constexpr float kDamage = 60, kRadius = 4.5f;
    static constexpr float kWallFace = 9.8f;

    // A ball of `radius` with health at `pos`.
    static std::string Ball(const std::string& name, Vector3 pos, float radius = 0.25f,
                            const std::string& extra = "") {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(pos.x) + ", " +
               std::to_string(pos.y) + ", " + std::to_string(pos.z) +
               R"(], "components": [{"type": "SphereCollider", "radius": )" +
               std::to_string(radius) + R"(}, {"type": "TestHealth"})" + extra + "]}";
    }
    static std::string Wall() {
        return Box("Wall", "[0, 2, 10]", "Concrete", false, "[30, 4, 0.4]");
    }

    platform::GameObject* Fire(Vector3 from, Vector3 to, const std::string& shooter = "Shooter") {
        Kestrune::ProjectileLaunch launch{from, to - from, 0, engine.Find(shooter)};
        platform::GameObject* rocket =
            Kestrune::ProjectileLauncher::Launch(engine, "weapons/Rocket", launch);
        EXPECT_NE(rocket, nullptr) << errors;
        if (rocket != nullptr)
            rocket->GetComponent<platform::Rigidbody>()->SetVelocity((to - from).normalized() * 32);
        return rocket;
    }

    // The blast centres logged so far.
    std::vector<Vector3> Blasts() const {
        std::vector<Vector3> out;
        std::istringstream lines(events.str());
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json e = nlohmann::json::parse(line);
            if (e["ev"] == "blast")
                out.push_back({e["position"][0], e["position"][1], e["position"][2]});
        }
        return out;
    }

    // Linear falloff to the ball's surface.
    static int Expected(Vector3 centre, Vector3 ball, float radius = 0.25f) {
        const float d = std::max(0.0f, Vector3::Distance(centre, ball) - radius);
        return d > kRadius ? 0 : static_cast<int>(std::lround(kDamage * (1 - d / kRadius)));
    }
};

TEST_F(RocketTest, ItBurstsWhereItStrikesAndHurtsByDistanceButNotItsShooter) {
    const Vector3 centre{0, 1, kWallFace - 0.15f};  // set back from the face against the flight
    struct Case {
        const char* name;
        Vector3 at;
    };
    const Case cases[] = {
        {"Touching", {-0.4f, 1, 9.25f}},  // 0.32 m off: nearly all
        {"Near", {1, 1, 9.65f}},          // 0.75 m: 50
        {"Mid", {-2.5f, 1, 9.65f}},       // 2.25 m: 30
        {"Above", {0, 4.9f, 9.2f}},       // 3.7 m: 11
        {"Beyond", {5.5f, 1, 9.65f}},     // 5.25 m: out of reach
    };
    std::string objects = Wall() + ", " + Ball("Shooter", {0, 1, 7}, 0.5f);
    for (const Case& c : cases)
        objects += ", " + Ball(c.name, c.at);
    Scene(objects);
    Fire({0, 1, 7.2f}, {0, 1, 12});
    Seconds(0.5);
    ASSERT_EQ(Blasts().size(), 1u);
    EXPECT_LT(Vector3::Distance(Blasts()[0], centre), 0.05f) << "at the wall, where it was aimed";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(HealthOf(c.name).lost(), Expected(centre, c.at), 1);
        EXPECT_LE(HealthOf(c.name).hits, 1) << "once per health, no extra hit for a touch";
    }
    EXPECT_EQ(HealthOf("Beyond").hits, 0);
    EXPECT_EQ(HealthOf("Shooter").hits, 0) << "2.2 m from the blast and spared";
    EXPECT_EQ(engine.Find("Rocket"), nullptr) << "gone with its blast";
    EXPECT_EQ(pool().LiveCount("effects/Explosion"), 1) << "fire, smoke and the bang";
}

TEST_F(RocketTest, CoverBetweenTheBlastAndATargetShieldsItFromDamageAndPush) {
    const Vector3 centre{0, 1, kWallFace - 0.15f};
    // A plank standing across the line from the blast to "Hidden"; "Open" mirrors it unshielded.
    const std::string crate = R"(, {"type": "Rigidbody", "mass": 2})";
    Scene(Wall() + ", " + Ball("Shooter", {0, 1, 0}, 0.5f) + ", " +
          Box("Plank", "[2, 1, 9]", "Wood", false, "[0.1, 2, 1.5]") + ", " +
          Ball("Hidden", {3, 1, 9}) + ", " + Ball("Open", {-3, 1, 9}) + ", " +
          Ball("HiddenCrate", {3, 0.3f, 9.4f}, 0.25f, crate) + ", " +
          Ball("OpenCrate", {-3, 0.3f, 9.4f}, 0.25f, crate));
    Fire({0, 1, 0.6f}, {0, 1, 12});
    Seconds(0.6);
    ASSERT_EQ(Blasts().size(), 1u);
    EXPECT_EQ(HealthOf("Hidden").hits, 0);
    EXPECT_NEAR(HealthOf("Open").lost(), Expected(centre, {-3, 1, 9}), 1);
    auto speed = [&](const char* name) {
        return Object(name).GetComponent<platform::Rigidbody>()->velocity().magnitude();
    };
    EXPECT_LT(Object("OpenCrate").GetComponent<platform::Rigidbody>()->velocity().x, -0.5f)
        << "pushed away from the blast";
    EXPECT_LT(speed("HiddenCrate"), 0.1f);
}

TEST_F(RocketTest, AFastRocketDoesNotSlipThroughAThinWallOrABody) {
    // 32 m/s is 0.53 m a physics step: more than the plank and the ball are thick.
    Scene(Box("Plank", "[0, 1, 6]", "Wood", false, "[3, 2, 0.05]") + ", " +
          Ball("Behind", {0, 1, 7}) + ", " + Ball("Shooter", {0, 1, -10}, 0.5f));
    Fire({0, 1, 0}, {0, 1, 12});
    Seconds(0.5);
    ASSERT_EQ(Blasts().size(), 1u);
    EXPECT_NEAR(Blasts()[0].z, 6 - 0.025f - 0.15f, 0.05f);
    EXPECT_EQ(HealthOf("Behind").hits, 0) << "the plank shields what is behind it";

    Scene(Ball("Thin", {0, 1, 6}, 0.1f) + ", " + Ball("Shooter", {0, 1, -10}, 0.5f));
    Fire({0, 1, 0}, {0, 1, 12});
    Seconds(0.5);
    ASSERT_EQ(Blasts().size(), 1u);
    // Struck head on: the blast's centre is set back 0.15 m from the ball.
    EXPECT_NEAR(HealthOf("Thin").lost(), Expected({0, 1, 5.75f}, {0, 1, 6}, 0.1f), 1)
        << "a direct hit: the centre's damage, once";
    EXPECT_EQ(HealthOf("Thin").hits, 1);
}

TEST_F(RocketTest, ARocketThatMeetsNothingGoesAtTheEndOfItsLife) {
    Scene(Ball("Shooter", {0, 1, 0}, 0.5f));
    platform::GameObject* rocket = Fire({0, 2, 0.6f}, {0, 2.5f, 100});
    ASSERT_NE(rocket, nullptr);
    Seconds(3.9);
    EXPECT_NE(engine.Find("Rocket"), nullptr);
    Seconds(0.2);
    EXPECT_EQ(engine.Find("Rocket"), nullptr);
    EXPECT_TRUE(Blasts().empty()) << "no blast in the air";
}

// A launched shell passes over its shooter's own body only: the soldier's parent (a level's
// group) and what else it holds are hit like anything else.
TEST_F(RocketTest, AShellOfAGroupedShooterStillHitsTheShootersNeighbours) {
    Scene(R"({"name": "Squad", "children": [)" + Ball("Shooter", {0, 1, 0}, 0.5f) + ", " +
          Ball("Neighbour", {0, 1, 6}, 0.5f) + "]}");
    Kestrune::ProjectileLaunch launch{{0, 1, 0.3f}, Vector3::Forward(), 5, engine.Find("Shooter")};
    ASSERT_NE(Kestrune::ProjectileLauncher::Launch(engine, "weapons/LauncherShell", launch),
              nullptr);
    Seconds(1);
    EXPECT_EQ(HealthOf("Shooter").hits, 0);
    EXPECT_EQ(HealthOf("Neighbour").hits, 2) << "its touch and its blast";
}

}  // namespace
