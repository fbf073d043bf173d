#include "SoldierFixture.h"

namespace {

using platform::Vector3;

class AgentGuardTest : public SoldierFixture {};

TEST_F(AgentGuardTest, APatrolPointWithNoPathIsGivenUpAtOnce) {
    // P1 lies far off the mesh: no path can be made to it.
    World(R"({"id": "r", "name": "Route", "children": [
              {"name": "P1", "position": [0, 0, 90]}, {"name": "P2", "position": [6, 0, 0]}]},)" +
          Soldier("S", 0, 0, 0,
                  R"("patrolSystem": {"patrolType": "Sequential", "points": ["r/P1", "r/P2"]})"));
    Frames(2);
    EXPECT_EQ(behaviour("S").patrolSystem.Point(), 1);
    EXPECT_EQ(Count(R"("why":"path-failed")"), 1) << events.str();
    Seconds(6);
    const Vector3 at = Object("S").transform().position();
    EXPECT_LT(Vector3::Distance({at.x, 0, at.z}, {6, 0, 0}), 1.6f) << "it walked to P2";
    // At P2 the route turns to P1 again: given up no more than once every 2 s.
    EXPECT_LE(Count(R"("ev":"unstuck")"), 5) << events.str();
}

TEST_F(AgentGuardTest, AWalkThatMakesNoProgressPicksAReachablePoint) {
    // The only point is inside a closed pen: the walk ends at the fence.
    World(
        R"({"id": "one", "name": "One", "children": [{"name": "P", "position": [0, 0, 12]}]},)" +
        Wall(0, 10, 4) + "," + Wall(0, 14, 4) + R"(,
          {"name": "Side1", "position": [2, 1, 12], "rotation": [0, 90, 0], "components": [{"type": "BoxCollider", "size": [4.4, 2, 0.4]}]},
          {"name": "Side2", "position": [-2, 1, 12], "rotation": [0, 90, 0], "components": [{"type": "BoxCollider", "size": [4.4, 2, 0.4]}]},)" +
        Soldier("S", 0, 0, 0, R"("patrolSystem": {"patrolType": "Random", "points": ["one/P"]})"));
    Seconds(12);
    EXPECT_GE(Count(R"("why":"no-progress")"), 1) << events.str();
    const Vector3 at = Object("S").transform().position();
    platform::NavMeshHit hit;
    EXPECT_TRUE(platform::NavMesh::SamplePosition(engine, at, hit, 0.5f)) << "still on the mesh";
}

TEST_F(AgentGuardTest, ASoldierThatOnlyCreepsTowardItsPointIsMovedOn) {
    // Pinned against an obstacle by the crowd's steering, a soldier can creep a few
    // centimetres a second: it gains a progress step now and then, but too slowly to be
    // walking. Here its agent walks that slowly.
    World(R"({"id": "r", "name": "Route", "children": [
              {"name": "P1", "position": [0, 0, 30]}, {"name": "P2", "position": [-6, 0, 0]}]},)" +
          Soldier("S", 0, 0, 0,
                  R"("patrolSystem": {"patrolType": "Sequential", "points": ["r/P1", "r/P2"]})"));
    agent("S").SetSpeed(0.15f);
    Seconds(3);
    EXPECT_EQ(Count(R"("why":"no-progress")"), 1) << events.str();
    EXPECT_EQ(behaviour("S").patrolSystem.Point(), 1);
}

TEST_F(AgentGuardTest, ASoldierMovedOnBesideAThinWallStepsAsideOnItsOwnSide) {
    // Soldiers that cannot walk (speed 0) at the foot of a thin wall, each heading for a
    // point just behind it: every few seconds each is moved on, and stepped aside first. A
    // step toward the wall must not land on its far side, nor stay at its foot.
    std::string world =
        R"({"name": "Thin", "position": [0, 1, 1], "components": [{"type": "BoxCollider", "size": [24, 2, 0.2]}]})";
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) {
        const std::string n = "S" + std::to_string(i);
        const float x = -7.0f + 2.0f * static_cast<float>(i);
        world +=
            R"(, {"id": ")" + n + R"(p", "name": "Point", "position": [)" + Num(x) +
            R"(, 0, 3]},)" +
            Soldier(n, x, 0.45f, 0,
                    R"("patrolSystem": {"patrolType": "Random", "points": [")" + n + R"(p"]})");
        names.push_back(n);
    }
    World(world);
    std::vector<Vector3> last;
    for (const std::string& n : names) {
        agent(n).SetSpeed(0);
        last.push_back(Object(n).transform().position());
    }
    // Standing still, a soldier moves only when it is stepped aside: each jump is a step.
    int steps = 0;
    for (int frame = 0; frame < 9 * 60; ++frame) {
        Frames(1);
        for (size_t i = 0; i < names.size(); ++i) {
            const Vector3 at = Object(names[i]).transform().position();
            const float jump = Vector3::Distance(at, last[i]);
            last[i] = at;
            if (jump < 0.05f)
                continue;
            ++steps;
            EXPECT_LT(at.z, 1.0f) << names[i] << " went through the wall";
            EXPECT_GE(jump, 0.3f) << names[i] << " stayed at the wall's foot, t " << frame;
        }
    }
    EXPECT_GE(steps, 16) << events.str();
}

TEST_F(AgentGuardTest, ASoldierOffTheMeshIsPutOnItsNearestPoint) {
    World(R"({"name": "High", "template": "soldiers/RedSoldier", "position": [3, 9, 4]})");
    Frames(2);
    EXPECT_EQ(Count(R"("why":"off-navmesh")"), 1) << events.str();
    EXPECT_TRUE(agent("High").isOnNavMesh());
    const Vector3 at = Object("High").transform().position();
    EXPECT_NEAR(at.y, 0, 0.3f);
    EXPECT_NEAR(at.x, 3, 0.3f);
    EXPECT_NEAR(at.z, 4, 0.3f);
}

TEST_F(AgentGuardTest, AStandingSoldierIsLeftAlone) {
    World(Soldier("Idle", 0, 0));
    Seconds(10);
    EXPECT_EQ(Count(R"("ev":"unstuck")"), 0);
    EXPECT_EQ(Count(R"("ev":"spawn")"), 1);
}

}  // namespace
