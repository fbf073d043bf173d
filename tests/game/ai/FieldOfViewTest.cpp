/*
 * Checks which targets a soldier's sight lists, when the list is refreshed, and the direction and
 * ray helpers beside it. The scenes put targets and walls around a soldier, wait for the periodic
 * search and read VisibleTargets. Since the list changes only at a search, a test must let one
 * pass after moving anything or changing the view settings.
 */
#include <cmath>

#include "SoldierFixture.h"

namespace {

using Kestrune::AI::AIFieldOfView;

class FieldOfViewTest : public SoldierFixture {
protected:
    // Whether a soldier at the origin facing +Z, seeing 90 degrees wide and 20 m far, sees a
    // target at `distance` metres and `angle` degrees off its forward.
    bool Sees(float distance, float angle, const std::string& extra = "") {
        // The angle is measured from +Z toward +X, hence sine for x and cosine for z: 10 m at 46
        // degrees is about (7.2, 6.9).
        const float a = angle * platform::Mathf::Deg2Rad;
        const std::string target =
            Target("T", distance * std::sin(a), 0.5f, distance * std::cos(a));
        World(Soldier("S", 0, 0) + "," + target + (extra.empty() ? "" : "," + extra));
        AIFieldOfView& fov = sight("S");
        fov.viewRadius = 20;
        fov.viewAngle = 90;
        // Long enough for the search at 0.2 s, which already uses the radius and angle set above,
        // and too short for the next one.
        Seconds(0.25);
        return !fov.VisibleTargets().empty();
    }
};

TEST_F(FieldOfViewTest, TheConeAndTheRadiusAroundTheirEdges) {
    struct Case {
        float distance, angle;
        bool seen;
    };
    // The target's sphere (0.1 m) counts once any of it is inside the radius.
    const Case cases[] = {{5, 0, true},      {19.5f, 0, true}, {20.3f, 0, false}, {10, 44, true},
                          {10, -44, true},   {10, 46, false},  {10, -46, false},  {10, 180, false},
                          {19.5f, 40, true}, {25, 10, false}};
    // A 90 degree view reaches 45 degrees to either side, so 44 is seen and 46 is not. At 20.3 m
    // the sphere's near side is still 20.2 m away, outside the radius of 20.
    for (const Case& c : cases) {
        EXPECT_EQ(Sees(c.distance, c.angle), c.seen)
            << c.distance << " m at " << c.angle << " degrees";
    }
}

TEST_F(FieldOfViewTest, AWallHidesTheTargetAndAnOpeningShowsIt) {
    // The 4 m wall centred on x = 0 covers -2 to 2 and crosses the line of sight; centred on x = 3
    // it covers 1 to 5 and leaves it free.
    EXPECT_FALSE(Sees(10, 0, Wall(0, 5, 4)));
    EXPECT_TRUE(Sees(10, 0, Wall(3, 5, 4))) << "the wall stands beside the line of sight";
}

TEST_F(FieldOfViewTest, OnlyTheTargetLayersCountAndTheDeadAreNotSeen) {
    World(Soldier("S", 0, 0) + "," + Target("OtherLayer", 0, 0.5f, 6, "Default") + "," +
          Target("Dead", 1, 0.5f, 7) + "," + Target("Alive", -1, 0.5f, 8));
    // Killed before the first search, so it can never have entered the list.
    health("Dead").SetHealth(0);
    Seconds(0.25);
    const auto& seen = sight("S").VisibleTargets();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]->gameObject().name(), "Alive");
}

TEST_F(FieldOfViewTest, SearchesEveryFifthOfASecondAndKeepsTheListBetween) {
    World(Soldier("S", 0, 0) + "," + Target("T", 0, 0.5f, 6));
    AIFieldOfView& fov = sight("S");
    Seconds(0.15);
    EXPECT_TRUE(fov.VisibleTargets().empty()) << "no search before the first 0.2 s";
    Seconds(0.1);
    EXPECT_EQ(fov.VisibleTargets().size(), 1u);
    Object("T").transform().SetPosition({0, 0.5f, -6});  // behind the soldier now
    Frames(2);
    EXPECT_EQ(fov.VisibleTargets().size(), 1u) << "the list stands until the next search";
    Seconds(0.2);
    EXPECT_TRUE(fov.VisibleTargets().empty());
    // One event for gaining the target and one for losing it; the searches that changed nothing
    // add none.
    EXPECT_EQ(Count(R"("ev":"sight")"), 2) << events.str();
    EXPECT_EQ(Count(R"("gained":true)"), 1);
}

TEST_F(FieldOfViewTest, DirFromAngleAndViewCast) {
    World(Soldier("S", 0, 0, 90) + "," + Wall(4, 0, 0.4f));
    AIFieldOfView& fov = sight("S");
    const platform::Vector3 local = fov.DirFromAngle(0, false);
    EXPECT_NEAR(local.x, 1, 1e-4f) << "the soldier's own yaw is added";
    EXPECT_NEAR(local.z, 0, 1e-4f);
    const platform::Vector3 global = fov.DirFromAngle(0, true);
    EXPECT_NEAR(global.z, 1, 1e-4f);
    // ViewCast takes a world angle: 90 points along +X at the wall, whatever the soldier's yaw.
    // The wall is 0.4 m thick around x = 4, so its near face is 3.8 m away. A ray that hits
    // nothing reports the view radius as its distance.
    const Kestrune::AI::ViewCastInfo wall = fov.ViewCast(90);
    EXPECT_TRUE(wall.hit);
    EXPECT_NEAR(wall.dst, 3.8f, 0.05f);
    const Kestrune::AI::ViewCastInfo open = fov.ViewCast(0);
    EXPECT_FALSE(open.hit);
    EXPECT_FLOAT_EQ(open.dst, fov.viewRadius);
}

}  // namespace
