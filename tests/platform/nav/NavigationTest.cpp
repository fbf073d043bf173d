/*
 * Tests the navigation mesh and its agents together: walking, stopping, sampling, links, settings,
 * the cache file and the moment a scene gets its mesh. Most tests place colliders, call Build,
 * then query the mesh or set a destination and step frames, since agents walk as frames run. The
 * scene tests call no Build and expect a frame to make the mesh. nav.lastBuild() describes the
 * latest build, so tests that build twice copy what they compare before building again.
 */
#include <fstream>

#include "NavFixture.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/OffMeshLink.h"
#include "platform/physics/Rigidbody.h"

namespace nav_test {
namespace {

class NavigationTest : public NavFixture {};

TEST_F(NavigationTest, AgentWalksRoundAWallToItsDestination) {
    Box("Wall", {0, 1, 0}, {10, 2, 0.5f});
    GameObject& o = engine.CreateObject("Agent");
    o.transform().SetPosition({0, 0, -5});
    auto* agent = o.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(Build());
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    Frames(2);
    EXPECT_TRUE(agent->hasPath());
    // The shortest way touches a wall end at (5, 0): two legs of about 7.07 m, 14.1 m in all, so
    // 12 tells a detour from a straight line.
    EXPECT_GT(agent->remainingDistance(), 12.0f) << "round the wall, longer than the straight 10 m";
    bool crossedInside = false;
    // Stops early when the agent arrives and drops its path; 15 seconds is the most it may take.
    for (int i = 0; i < 60 * 15 && agent->hasPath(); ++i) {
        Frames(1);
        const Vector3 p = o.transform().position();
        // Half the wall's size each way: 0.5 / 2 deep and 10 / 2 wide. It is checked every frame
        // because the end position would look the same after walking through.
        if (std::fabs(p.z) < 0.25f && std::fabs(p.x) < 5)
            crossedInside = true;
    }
    EXPECT_FALSE(crossedInside) << "went through the wall";
    EXPECT_LT(Vector3::Distance(o.transform().position(), {0, 0, 5}), 0.3f);
    EXPECT_EQ(agent->remainingDistance(), 0);
}

// A destination inside a closed pen, farther from the open mesh than the usual search, still
// sends the agent to the nearest point outside the fence.
TEST_F(NavigationTest, ADestinationInAClosedPenLeadsToItsFence) {
    // The side fences are 4.4 m long, from z = 2.8 to 7.2, so they meet the outer faces of the
    // other two and leave no gap at the corners.
    Box("PenSouth", {0, 1, 3}, {4, 2, 0.4f});
    Box("PenNorth", {0, 1, 7}, {4, 2, 0.4f});
    Box("PenWest", {-2, 1, 5}, {0.4f, 2, 4.4f});
    Box("PenEast", {2, 1, 5}, {0.4f, 2, 4.4f});
    GameObject& o = engine.CreateObject("Agent");
    o.transform().SetPosition({0, 0, -5});
    auto* agent = o.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(Build());
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    // destination() gives the point actually chosen. The fence's outer face is 2.2 m from the
    // centre, and the mesh starts a little beyond it, so 4 m allows the nearest side but not a
    // far-off point.
    EXPECT_LT(Vector3::Distance(agent->destination(), {0, 0, 5}), 4.0f);
}

TEST_F(NavigationTest, StoppedAgentBrakesAndResumes) {
    GameObject& o = engine.CreateObject("Agent");
    o.transform().SetPosition({-8, 0, 0});
    auto* agent = o.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(Build());
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    // Lets the agent get under way, so that the stop comes in mid-walk.
    Frames(60);
    agent->SetIsStopped(true);
    Frames(60);  // braking
    // Taken after the braking second, so the next second measures standing still and not slowing
    // down.
    const Vector3 held = o.transform().position();
    Frames(60);
    EXPECT_LT(Vector3::Distance(o.transform().position(), held), 0.05f);
    EXPECT_TRUE(agent->hasPath()) << "a stopped agent keeps its path";
    agent->SetIsStopped(false);
    Frames(60 * 8);
    EXPECT_LT(Vector3::Distance(o.transform().position(), {8, 0, 0}), 0.3f);
}

TEST_F(NavigationTest, DisabledAgentLeavesTheCrowdAndRejoins) {
    GameObject& o = engine.CreateObject("Agent");
    auto* agent = o.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(Build());
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    // A disabled agent refuses a destination instead of keeping it for later.
    EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->SetDestination({5, 0, 5}));
    EXPECT_TRUE(agent->Warp({-3, 0, -3}));
    // No frame has run since Warp, so the new position must show at once.
    EXPECT_NEAR(agent->nextPosition().x, -3, 0.05f);
}

TEST_F(NavigationTest, SamplePositionFindsTheNearestMeshPointWithinReach) {
    ASSERT_TRUE(Build());
    NavMeshHit hit;
    // The point is 1.5 m above the floor with a reach of 2, so it hits; from y = 5 the same reach
    // falls short.
    ASSERT_TRUE(NavMesh::SamplePosition(engine, {3, 1.5f, 2}, hit, 2));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, 3, 0.05f);
    // Looser than x because the mesh height is only close to the real surface.
    EXPECT_NEAR(hit.position.y, 0, 0.15f);
    EXPECT_NEAR(hit.distance, 1.5f, 0.15f);
    EXPECT_EQ(hit.mask, 1 << kNavAreaWalkable);
    EXPECT_FALSE(NavMesh::SamplePosition(engine, {3, 5, 2}, hit, 2)) << "too far above";
    // The same hit object was filled by the query before, so a miss must clear the flag.
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(NavMesh::SamplePosition(engine, {3, 0, 2}, hit, 2, 1 << kNavAreaJump))
        << "area mask";
}

TEST_F(NavigationTest, TopsOfBoxesAreClosedUnlessALinkReachesThem) {
    Box("Crate", {5, 1, 5}, {3, 2, 3});  // top at y = 2, out of climbing reach
    ASSERT_TRUE(Build());
    EXPECT_GT(nav.lastBuild().closedPolygons, 0);
    NavMeshHit hit;
    // The point is 0.2 m above the crate's top and 2.2 m above the floor, both within the reach of
    // 3. The height of the answer therefore tells whether the top is open.
    ASSERT_TRUE(nav.SamplePosition({5, 2.2f, 5}, hit, 3));
    EXPECT_LT(hit.position.y, 0.2f) << "the crate's top is not offered";

    GameObject& link = engine.CreateObject("Ladder");
    auto* l = link.AddComponent<OffMeshLink>();
    // The crate spans x = 3.5 to 6.5, so the link starts 1 m outside it and ends 1 m in from its
    // edge.
    l->startPoint = {2.5f, 0, 5};
    l->endPoint = {4.5f, 2, 5};
    ASSERT_TRUE(Build());
    ASSERT_TRUE(nav.SamplePosition({5, 2.2f, 5}, hit, 3));
    EXPECT_NEAR(hit.position.y, 2, 0.15f) << "reachable by the link";
}

TEST_F(NavigationTest, SettingsComponentChangesTheBuildAndItsHash) {
    ASSERT_TRUE(Build());
    const uint64_t before = nav.lastBuild().hash;
    GameObject& s = engine.CreateObject("Settings");
    s.AddComponent<NavMeshSettings>()->agentRadius = 1.0f;
    ASSERT_TRUE(Build());
    EXPECT_NE(nav.lastBuild().hash, before);
    NavMeshHit hit;
    // The floor ends at x = 10, so a radius of 1 m moves the mesh's edge to about x = 9, and a
    // sample at 9.5 must come back from there.
    ASSERT_TRUE(nav.SamplePosition({9.5f, 0, 0}, hit, 2));
    EXPECT_LT(hit.position.x, 9.1f) << "eroded by the wider radius";
}

TEST_F(NavigationTest, SecondBuildReadsTheCache) {
    ASSERT_TRUE(Build());
    EXPECT_FALSE(nav.lastBuild().fromCache);
    const int polygons = nav.lastBuild().polygons;
    // The second build can only be a cache read if the first left its file behind.
    ASSERT_TRUE(std::filesystem::exists(nav.lastBuild().cacheFile));
    ASSERT_TRUE(Build());
    EXPECT_TRUE(nav.lastBuild().fromCache);
    EXPECT_EQ(nav.lastBuild().polygons, polygons);
    EXPECT_TRUE(warnings.empty());
}

// The level the same, its agents and its moving bodies (a car, kinematic) elsewhere, as a
// level started again a few frames later finds them: the mesh is read from the cache, and the
// island rule still follows the agents.
TEST_F(NavigationTest, AgentsAndMovingBodiesElsewhereStillReadTheCache) {
    Box("Crate", {6, 1, 6}, {3, 2, 3});  // its top an island, closed
    GameObject& agentObject = engine.CreateObject("Agent");
    agentObject.transform().SetPosition({-5, 0, -5});
    agentObject.AddComponent<NavMeshAgent>();
    GameObject& car = Box("Car", {0, 0.8f, 4}, {2, 1.6f, 4});
    // The body is what keeps the car out of the mesh; a box without one, like the crate, counts as
    // part of the level.
    car.AddComponent<Rigidbody>()->SetIsKinematic(true);
    ASSERT_TRUE(Build());
    ASSERT_FALSE(nav.lastBuild().fromCache);
    NavMeshHit hit;
    EXPECT_TRUE(nav.SamplePosition({0, 0, 4}, hit, 0.2f)) << "a car makes no hole in the mesh";
    const int closed = nav.lastBuild().closedPolygons;
    // With nothing closed, the equal counts at the end would prove nothing.
    ASSERT_GT(closed, 0);
    agentObject.transform().SetPosition({-4.2f, 0, -5.3f});
    car.transform().SetPosition({3, 0.8f, 1});
    ASSERT_TRUE(Build());
    EXPECT_TRUE(nav.lastBuild().fromCache);
    EXPECT_EQ(nav.lastBuild().closedPolygons, closed);
}

TEST_F(NavigationTest, DamagedCacheIsRebuiltWithOneWarning) {
    ASSERT_TRUE(Build());
    const std::filesystem::path file = nav.lastBuild().cacheFile;
    {
        // Opened for both reading and writing so that the file is not emptied: one byte at offset
        // 100 changes and the length stays. The block closes the stream, so the byte is on file
        // before the next build.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(100);
        f.put('\x5a');
    }
    ASSERT_TRUE(Build());
    EXPECT_FALSE(nav.lastBuild().fromCache);
    EXPECT_TRUE(nav.lastBuild().rebuiltDamagedCache);
    // Counted over both builds so far, so the first must have been silent.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
    ASSERT_TRUE(Build());
    EXPECT_TRUE(nav.lastBuild().fromCache) << "the rebuild rewrote a good file";
}

TEST_F(NavigationTest, SceneActivationBuildsTheMesh) {
    const char* json = R"({"objects":[
        {"id":"floor","name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[10,1,10]}]},
        {"id":"agent","name":"Agent","position":[0,0,0],"components":[{"type":"NavMeshAgent","speed":2}]}]})";
    engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
    // The JSON names component types by text, so they are registered before it is loaded.
    engine.types().Register<BoxCollider>("BoxCollider");
    engine.types().Register<NavMeshAgent>("NavMeshAgent");
    ASSERT_TRUE(engine.LoadSceneFromJson(json)) << (warnings.empty() ? "" : warnings.back());
    Frames(1);
    EXPECT_TRUE(nav.hasMesh());
    auto* agent = engine.Find("Agent")->GetComponent<NavMeshAgent>();
    // The agent was made before there was a mesh, and has to join it by itself once the frame has
    // built it.
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FLOAT_EQ(agent->speed(), 2);
}

// A level that the scene's scripts switch on in Start (before its first frame ends) is part of
// the scene's mesh: its wall leaves no mesh where it stands.
TEST_F(NavigationTest, LevelSwitchedOnBeforeTheFirstFrameEndsIsInTheMesh) {
    const char* json = R"({"objects":[
        {"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[40,1,40]}]},
        {"name":"Level","active":false,"children":[
            {"name":"Wall","position":[0,1,3],"components":[{"type":"BoxCollider","size":[8,2,1]}]}]}]})";
    engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
    engine.types().Register<BoxCollider>("BoxCollider");
    ASSERT_TRUE(engine.LoadSceneFromJson(json)) << (warnings.empty() ? "" : warnings.back());
    engine.Find("Level", true)->SetActive(true);  // as a Start would
    Frames(1);
    ASSERT_TRUE(nav.hasMesh());
    NavMeshHit hit;
    // The wall is 1 m deep, so its faces are 0.5 m from this point; a reach of 0.4 cannot slip
    // past them to open floor.
    EXPECT_FALSE(NavMesh::SamplePosition(engine, {0, 0, 3}, hit, 0.4f)) << "under the wall";
    EXPECT_TRUE(NavMesh::SamplePosition(engine, {0, 0, -3}, hit, 0.4f)) << "in front of it";
}

// Geometry added after the mesh was built is in the mesh once the change is said: a level that
// builds its content when it wakes, after a path was already asked for.
TEST_F(NavigationTest, GeometryAddedAfterTheBuildIsInTheNextOne) {
    ASSERT_TRUE(Build());
    Box("Wall", {0, 1, 3}, {8, 2, 1});
    NavMeshHit hit;
    // The wall already stands here, but queries still answer from the old mesh.
    EXPECT_TRUE(NavMesh::SamplePosition(engine, {0, 0, 3}, hit, 0.4f)) << "the mesh before it";
    // No Build call follows: the next query has to bring the mesh up to date.
    nav.GeometryChanged();
    EXPECT_FALSE(NavMesh::SamplePosition(engine, {0, 0, 3}, hit, 0.4f)) << "under the wall";
    EXPECT_TRUE(NavMesh::SamplePosition(engine, {0, 0, -3}, hit, 0.4f)) << "in front of it";
}

// A level on a ground slab far larger than it: the mesh covers the level and a margin, not the
// slab, whose far corners stay without mesh.
TEST_F(NavigationTest, GroundSlabUnderALevelIsCutToTheLevel) {
    engine.DestroyImmediate(engine.Find("Floor"));
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    Box("Crate", {10, 0.5f, 10}, {1, 1, 1});
    Box("Crate2", {-10, 0.5f, -10}, {1, 1, 1});
    ASSERT_TRUE(Build());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(engine, {0, 0, 0}, hit, 0.5f)) << "inside the level";
    // 1.5 m short of the margin measured from the crate's centre, which keeps clear of the eroded
    // edge.
    EXPECT_TRUE(NavMesh::SamplePosition(engine, {10 + kNavLevelMargin - 1.5f, 0, 0}, hit, 0.5f))
        << "within the margin";
    // The slab reaches 50 m each way, so there is ground here; only the cut leaves it without
    // mesh.
    EXPECT_FALSE(NavMesh::SamplePosition(engine, {45, 0, 45}, hit, 2)) << "far out on the slab";
    // Alone, the slab is the level.
    engine.DestroyImmediate(engine.Find("Crate"));
    // With both crates gone, the same corner that had no mesh must now have it.
    engine.DestroyImmediate(engine.Find("Crate2"));
    ASSERT_TRUE(Build());
    EXPECT_TRUE(NavMesh::SamplePosition(engine, {45, 0, 45}, hit, 2));
}

}  // namespace
}  // namespace nav_test
