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
