#include "NavFixture.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/OffMeshLink.h"
#include "platform/nav/detail/NavInput.h"

namespace nav_test {
namespace {

// A floor 140 m across (its top at y = 0, several tiles) with walls and a raised platform
// reached by a link, so the mesh has many tiles and walls and links cross their edges.
class NavTilesTest : public NavFixture {
public:
    static constexpr float kSide = 140;

    void SetUp() override {
        NavFixture::SetUp();
        Box("WideFloor", {0, -0.5f, 0}, {kSide, 1, kSide});
        Box("WallAcross", {0, 1, 10}, {kSide - 10, 2, 0.5f});
        Box("WallAlong", {30, 1, -20}, {0.5f, 2, 60});
        Box("Platform", {-40, 1, -40}, {6, 2, 6});
        // The mesh covers what stands on the floor (and a margin): crates in two corners.
        Box("CrateNE", {66, 0.5f, 66}, {1, 1, 1});
        Box("CrateSW", {-66, 0.5f, -66}, {1, 1, 1});
        GameObject& link = engine.CreateObject("Jump");
        auto* l = link.AddComponent<OffMeshLink>();
        l->startPoint = {-40, 2, -38};
        l->endPoint = {-40, 0, -35};
    }
    NavInput Input() { return GatherNavInput(engine, *engine.activeScene()); }
};

TEST_F(NavTilesTest, TheTilesAreTheSameWhateverTheNumberOfWorkers) {
    const NavInput input = Input();
    NavTileSet one;
    std::string error;
    ASSERT_TRUE(BuildNavTiles(input, 1, one, error)) << error;
    ASSERT_GT(one.tiles.size(), 4u) << "a level this size spans several tiles";
    for (int threads : {2, 3, 8}) {
        NavTileSet many;
        ASSERT_TRUE(BuildNavTiles(input, threads, many, error)) << error;
        EXPECT_EQ(many.tiles, one.tiles) << threads << " workers";
        EXPECT_EQ(many.tileSize, one.tileSize);
    }
}

// The quick way the tops of unturned boxes go into the heightfield gives the very tiles
// Recast's own rasteriser gives: floors, steps, decks, walls and a turned box, at heights and
// places of all kinds.
TEST_F(NavTilesTest, LevelRectanglesGiveTheSameTilesAsRecastsRasteriser) {
    for (int i = 0; i < 16; ++i) {
        const float top = 0.25f * static_cast<float>(i + 1);
        Box("Step" + std::to_string(i), {10.1f, top / 2, -20.3f + 0.4f * static_cast<float>(i)},
            {3, top, 0.4f});
    }
    Box("Deck", {10.1f, 3.9f, -10.7f}, {3, 0.2f, 6});
    // Plinths of every height to 3 m by 5 cm, where rounding a height to its cell is closest.
    for (int i = 1; i <= 60; ++i) {
        const float h = 0.05f * static_cast<float>(i);
        Box("Plinth" + std::to_string(i),
            {-50 + 1.7f * static_cast<float>(i % 20), h / 2,
             40 + 1.9f * static_cast<float>(i / 20)},
            {1.2f, h, 1.2f});
    }
    Box("Ledge", {-12.37f, 0.33f, 20.05f}, {7.3f, 0.66f, 2.9f});
    Box("Turned", {25, 0.5f, 25}, {4, 1, 4}).transform().SetRotation(Quaternion::Euler(0, 30, 0));
    const NavInput input = Input();
    NavTileSet quick, recast;
    std::string error;
    ASSERT_TRUE(BuildNavTiles(input, 2, quick, error, true)) << error;
    ASSERT_TRUE(BuildNavTiles(input, 2, recast, error, false)) << error;
    ASSERT_EQ(quick.tiles.size(), recast.tiles.size());
    for (size_t i = 0; i < quick.tiles.size(); ++i)
        EXPECT_EQ(quick.tiles[i], recast.tiles[i]) << "tile " << i;
}

// The island rule follows the mesh across tile edges: with the only seed in one corner, the
// far corner (other tiles) stays open, and a path runs there round the walls; the platform
// stays open through its link.
TEST_F(NavTilesTest, PathsAndTheIslandRuleCrossTileEdges) {
    auto* settings = engine.CreateObject("Settings").AddComponent<NavMeshSettings>();
    settings->seedPoints = {{-60, 0, -60}};
    ASSERT_TRUE(Build());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(engine, {60, 0, 60}, hit, 0.5f));
    EXPECT_TRUE(NavMesh::SamplePosition(engine, {-40, 2, -40}, hit, 0.5f))
        << "the platform is joined by its link";
    std::vector<Vector3> corners;
    bool partial = true;
    ASSERT_TRUE(NavMesh::CalculatePath(engine, {-60, 0, -60}, {60, 0, 60}, corners, partial));
    EXPECT_FALSE(partial);
    EXPECT_LT(Vector3::Distance(corners.back(), {60, 0, 60}), 0.3f);
    EXPECT_GT(corners.size(), 2u) << "round the walls";
}

// The undersides of the ground are left out of the build, but a ceiling over a floor is not:
// under a roof 1.2 m up no one stands, beside it everyone does.
TEST_F(NavTilesTest, ALowCeilingStillClosesTheFloorUnderIt) {
    Box("LowRoof", {0, 1.4f, -30}, {8, 0.4f, 8});
    ASSERT_TRUE(Build());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(engine, {0, 0, -30}, hit, 1.0f));
    EXPECT_TRUE(NavMesh::SamplePosition(engine, {0, 0, -22}, hit, 0.5f));
}

// What the cache keeps is every tile, closed polygons closed: a second load answers as the
// build did.
TEST_F(NavTilesTest, TheCacheKeepsEveryTile) {
    ASSERT_TRUE(Build());
    const NavBuildReport built = nav.lastBuild();
    ASSERT_TRUE(Build());
    EXPECT_TRUE(nav.lastBuild().fromCache);
    EXPECT_EQ(nav.lastBuild().polygons, built.polygons);
    EXPECT_EQ(nav.lastBuild().closedPolygons, built.closedPolygons);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(engine, {60, 0, 60}, hit, 0.5f));
}

// Stairs of 0.4 m treads and 0.25 m risers up to a deck, on round coordinates, in different
// tiles and at different places within them: each can be walked up from its foot. (Faces on
// cell edges once rasterised into some tiles' step cells and not others', cutting stairs off.)
TEST_F(NavTilesTest, StairsOnRoundCoordinatesCanBeClimbedInEveryTile) {
    const Vector3 feet[] = {{-60, 0, -50},   {-20.3f, 0, -2.4f}, {10.1f, 0, 30.6f},
                            {45, 0, -30.2f}, {-45.6f, 0, 40},    {20.4f, 0, -60}};
    for (size_t k = 0; k < std::size(feet); ++k) {
        const Vector3 foot = feet[k];
        for (int i = 0; i < 16; ++i) {
            const float top = 0.25f * static_cast<float>(i + 1);
            Box("Step" + std::to_string(k) + "_" + std::to_string(i),
                {foot.x, top / 2, foot.z + 0.4f * static_cast<float>(i) + 0.2f}, {3, top, 0.4f});
        }
        Box("Deck" + std::to_string(k), {foot.x, 3.9f, foot.z + 6.4f + 3}, {3, 0.2f, 6});
    }
    ASSERT_TRUE(Build());
    for (const Vector3 foot : feet) {
        SCOPED_TRACE(::testing::Message() << "stairs at " << foot.x << ", " << foot.z);
        std::vector<Vector3> corners;
        bool partial = true;
        const Vector3 deck = foot + Vector3{0, 4, 9.4f};
        ASSERT_TRUE(
            NavMesh::CalculatePath(engine, foot - Vector3{0, 0, 2}, deck, corners, partial));
        EXPECT_FALSE(partial);
        EXPECT_LT(Vector3::Distance(corners.back(), deck), 0.3f);
    }
}

}  // namespace
}  // namespace nav_test
