/*
 * Plays small scenes of soldiers and checks what they decide: how they act on a target's distance,
 * whom they engage, how they react to a hit, what death does and how they patrol. A test builds
 * its scene with World, lets simulated time pass and reads the outcome from the agent, the health,
 * the scores or the event log. What sight finds becomes the behaviour's target, and the distance
 * to it then decides movement and shooting. Time has to pass in that order, search first and
 * decision after, before there is anything to check.
 */
#include "SoldierFixture.h"
#include "platform/physics/Rigidbody.h"

namespace {

using platform::Vector3;

class BehaviourTest : public SoldierFixture {
protected:
    // A soldier at the origin facing +Z (shooting up to 10 m, following up to 20 m, seeing
    // 40 m) and a target straight ahead at `distance`, after the first search and one
    // decision.
    void Facing(float distance) {
        // With a shot delay of 0 the soldier fires in the frame it decides to, so one decision is
        // enough for the target to lose health.
        World(
            Soldier(
                "S", 0, 0, 0,
                R"("shootDistance": 10, "maxFollowDistance": 20, "attack": {"shoot": {"delay": 0}})") +
            "," + Target("T", 0, 0, distance));
        // Farther than the follow distance of 20, so a target at 25 m is seen and then dropped for
        // its distance, not missed by the search.
        sight("S").viewRadius = 40;
        // The target stands exactly level with the soldier, so D is the distance along z.
        const Vector3 at = Object("S").transform().position();
        Object("T").transform().SetPosition(at + Vector3{0, 0, distance});
        Seconds(0.2);
        Frames(1);
    }
};

TEST_F(BehaviourTest, TheFourDistanceBands) {
    struct Case {
        float distance;
        bool hasTarget, stopped, shoots;
        float destinationZ;  // NaN: left as it was
    };
    const float none = std::nanf("");
    // D <= 5: back off (to (P + (0, 0, -1)) x 2, with P at the origin) and shoot; D <= 10:
    // stand and shoot; D <= 20: follow; beyond: drop the target.
    const Case cases[] = {{3, true, false, true, -2},     {5, true, false, true, -2},
                          {7, true, true, true, none},    {10, true, true, true, none},
                          {15, true, false, false, 15},   {20, true, false, false, 20},
                          {25, false, false, false, none}};
    // The rows at 5, 10 and 20 m sit exactly on the limits and show that a limit belongs to the
    // nearer band. The first limit, 5, is half the shooting distance of 10.
    for (const Case& c : cases) {
        Facing(c.distance);
        SCOPED_TRACE(testing::Message() << "target at " << c.distance << " m");
        EXPECT_EQ(behaviour("S").Target() != nullptr, c.hasTarget);
        EXPECT_EQ(agent("S").isStopped(), c.stopped);
        EXPECT_EQ(health("T").Health() < 100, c.shoots);
        // NaN equals nothing, itself included, so the marker needs isnan. In those rows the agent
        // must not have been given a path at all.
        if (std::isnan(c.destinationZ))
            EXPECT_FALSE(agent("S").wantsPath());
        else
            EXPECT_NEAR(agent("S").destination().z, c.destinationZ, 0.3f);
    }
}

TEST_F(BehaviourTest, OnlyTheFirstTargetFoundIsEngaged) {
    World(Soldier("S", 0, 0, 0, R"("shootDistance": 10, "attack": {"shoot": {"delay": 0}})") + "," +
          Target("Far", 0, 0.5f, 8) + "," + Target("Near", 1, 0.5f, 4));
    // Both targets are inside the shooting distance, at about 8 m and 4.1 m, so range cannot be
    // why one of them stays unhurt.
    Seconds(0.25);
    const auto& seen = sight("S").VisibleTargets();
    ASSERT_EQ(seen.size(), 2u);
    // The names come from the list itself, so the test holds whichever order the search returns;
    // it does not demand that the nearest comes first.
    const std::string first = seen[0]->gameObject().name();
    const std::string second = seen[1]->gameObject().name();
    EXPECT_EQ(behaviour("S").Target()->name(), first);
    EXPECT_LT(health(first).Health(), 100);
    EXPECT_EQ(health(second).Health(), 100);
}

TEST_F(BehaviourTest, AHitTurnsTheSoldierOneStepTowardBehindItThenNoMore) {
    World(Soldier("S", 10, 0));
    Frames(5);
    const float before = Yaw("S");
    EXPECT_NEAR(before, 0, 0.01f);
    health("S").TakeDamage(10);
    Frames(1);
    // Toward the world point -2 x forward = (0, 0, -2) from (10, 0, 0): a yaw of about
    // -101 degrees, of which one frame turns 3 / 60 of the way.
    const platform::Quaternion want = platform::Quaternion::LookRotation({-10, 0, -2});
    // The full angle is about 101.3 degrees, so the step is about 5.07. Measuring from the
    // identity is right because the yaw was just checked to be 0.
    const float step = platform::Quaternion::Angle(platform::Quaternion::Identity(), want) * 3 / 60;
    // DeltaAngle takes the short way round, so a yaw read as 354.9 still counts as a turn of -5.1
    // degrees.
    const float turned = std::fabs(platform::Mathf::DeltaAngle(before, Yaw("S")));
    EXPECT_NEAR(turned, step, 0.1f);
    EXPECT_LT(platform::Mathf::DeltaAngle(before, Yaw("S")), 0) << "it turns to its left";
    const float after = Yaw("S");
    Frames(10);
    EXPECT_NEAR(Yaw("S"), after, 0.01f) << "one step in the frame of the hit, no more";
}

TEST_F(BehaviourTest, DeathRunsOnceRagdollsAndScoresForTheOtherSide) {
    struct Case {
        const char* team;
        int red, blue;  // the counters' change
    };
    // Assault: the blue counter is the enemies left and counts down.
    const Case cases[] = {{"RedSoldier", 0, -1}, {"BlueSoldier", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        World(Soldier("S", 0, 0, 0, R"("timeBeforeDestory": 2)", c.team));
        // Known starting scores: a red death must leave blue at 4 and red at 0, a blue death red
        // at 1 and blue at 5.
        game().BlueTeamScore = 5;
        game().RedTeamScore = 0;
        Frames(3);
        // Collected while the soldier lives, so the same bodies are compared before and after
        // death. The pointers must not be used once the soldier is destroyed at the end of the
        // case.
        auto bodies = Object("S").GetComponentsInChildren<platform::Rigidbody>(true);
        ASSERT_FALSE(bodies.empty());
        for (auto* b : bodies)
            EXPECT_TRUE(b->isKinematic()) << "frozen while alive";
        health("S").TakeDamage(100);  // exactly 0 is dead
        Frames(1);
        EXPECT_TRUE(behaviour("S").isDeathHandled());
        EXPECT_FALSE(agent("S").enabled());
        EXPECT_FALSE(Object("S").GetComponent<platform::Collider>()->enabled());
        for (auto* b : bodies)
            EXPECT_FALSE(b->isKinematic()) << "a ragdoll now";
        // A second blow to the dead soldier: handling death again would move the score twice and
        // log a second death event.
        health("S").TakeDamage(50);
        Frames(5);
        EXPECT_EQ(game().RedTeamScore, c.red);
        EXPECT_EQ(game().BlueTeamScore, 5 + c.blue) << "counted once";
        EXPECT_EQ(Count(R"("ev":"death")"), 1);
        const float hipsY = Object("S").transform().Find("Hips")->position().y;
        // About 1.6 s after death, counting the six frames above, so still short of the 2 s delay;
        // the 0.6 s that follow carry it past.
        Seconds(1.5);
        ASSERT_NE(engine.Find("S"), nullptr) << "still lying there";
        EXPECT_LT(Object("S").transform().Find("Hips")->position().y, hipsY - 0.3f)
            << "the body falls";
        Seconds(0.6);
        EXPECT_EQ(engine.Find("S"), nullptr) << "gone 2 s after death";
    }
}

TEST_F(BehaviourTest, PatrolsWalkTheirPointsInOrderOrStayAtTheirOnlyPoint) {
    World(
        R"({"id": "r", "name": "Route", "children": [
              {"name": "P1", "position": [0, 0, 6]}, {"name": "P2", "position": [6, 0, 6]},
              {"name": "P3", "position": [6, 0, 0]}]},
             {"id": "one", "name": "One", "children": [{"name": "P", "position": [-8, 0, 0]}]},)" +
        Soldier(
            "Walker", 0, 0, 0,
            R"("patrolSystem": {"patrolType": "Sequential", "points": ["r/P1", "r/P2", "r/P3"], "updatePointDistance": 0.8})") +
        "," +
        Soldier(
            "Stayer", -8, 4, 0,
            R"("patrolSystem": {"patrolType": "Random", "points": ["one/P"], "updatePointDistance": 0.8})"));
    // Records a point index only when it changes, starting with the one the soldier sets out for.
    std::vector<int> visited{behaviour("Walker").patrolSystem.Point()};
    for (int i = 0; i < 60 * 25; ++i) {
        Frames(1);
        const int p = behaviour("Walker").patrolSystem.Point();
        if (p != visited.back())
            visited.push_back(p);
    }
    // Five entries take four arrivals, and the expected indices are 0, 1, 2, 0, 1: the route
    // starts over after its last point. Stopping here on a shorter list keeps the loop from
    // reading past its end.
    ASSERT_GE(visited.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(visited[i], static_cast<int>(i % 3)) << "step " << i;
    const Vector3 at = Object("Stayer").transform().position();
    // The soldier's own height is used on both sides, so only the distance over the ground counts.
    // It began 4 m away and must end within its updatePointDistance of 0.8.
    EXPECT_LT(Vector3::Distance(at, {-8, at.y, 0}), 0.8f);
    EXPECT_EQ(behaviour("Stayer").patrolSystem.Point(), 0);
}

}  // namespace

namespace {

TEST_F(BehaviourTest, ASoldierSwitchedOnLaterJoinsTheMeshAndPatrols) {
    // Levels keep their enemies switched off until the mission starts them.
    World(R"({"id": "r", "name": "Route", "children": [{"name": "P1", "position": [8, 0, 0]}]},
             {"name": "Late", "template": "soldiers/RedSoldier", "active": false,
              "components": [{"type": "AIBehaviour", "patrolSystem": {"points": ["r/P1"]}}]})");
    Seconds(1);
    // An inactive soldier must not announce itself; the single spawn event belongs to the moment
    // it is switched on.
    EXPECT_EQ(Count(R"("ev":"spawn")"), 0);
    engine.Find("Late", true)->SetActive(true);
    Seconds(5);
    EXPECT_EQ(Count(R"("ev":"spawn")"), 1);
    EXPECT_TRUE(agent("Late").isOnNavMesh());
    EXPECT_LT(platform::Vector3::Distance(Object("Late").transform().position(), {8, 0, 0}), 1.3f);
}

}  // namespace
