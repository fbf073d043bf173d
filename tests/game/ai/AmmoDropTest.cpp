#include <gtest/gtest.h>

#include "SoldierFixture.h"
#include "weapons/AmmoPickup.h"

namespace {

class AmmoDropTest : public SoldierFixture {};

// Each red soldier leaves an ammunition box on the ground where he falls; a seated driver's
// lands out of his car's left side (here with no car: on the ground beside his seat). The
// blue side fights with the player and leaves none.
TEST_F(AmmoDropTest, ADyingSoldierLeavesABoxOnTheGroundAtHisFeet) {
    const struct {
        const char* team;
        float y;     // his feet above the ground
        float x, z;  // where the box should be
        bool drops;
    } cases[] = {
        {"RedSoldier", 0, 4, 6, true},
        {"RocketLauncher", 0, 4, 6, true},
        {"SeatedRedSoldier", 0.6f, 4 - 1.9f, 6, true},  // facing +z: his left is -x
        {"BlueSoldier", 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.team);
        World(Soldier("S", 4, 6, 0, "", c.team));
        Object("S").transform().SetPosition({4, c.y, 6});
        Frames(1);
        ASSERT_TRUE(engine.FindObjectsOfType<Kestrune::AmmoPickup>().empty());
        health("S").TakeDamage(1000);
        Frames(2);
        const auto boxes = engine.FindObjectsOfType<Kestrune::AmmoPickup>();
        ASSERT_EQ(boxes.size(), c.drops ? 1u : 0u);
        if (!c.drops)
            continue;
        const platform::Vector3 at = boxes[0]->transform().position();
        EXPECT_NEAR(at.x, c.x, 0.05f);
        EXPECT_NEAR(at.y, 0, 0.05f) << "on the ground's top, not on his ragdoll";
        EXPECT_NEAR(at.z, c.z, 0.05f);
        EXPECT_EQ(Count(R"("ev":"death")"), 1);
    }
}

}  // namespace
