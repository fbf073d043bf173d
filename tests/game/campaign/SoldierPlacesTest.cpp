#include <gtest/gtest.h>

#include <string>

#include "../GameFixture.h"
#include "ai/AIHealth.h"
#include "ai/VehicleSeat.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

// Every Assault level's soldiers stand in the open: none starts inside a solid body (a wagon,
// a wall, a crate), where its own shots leave from inside and get out while the player's
// sight and bullets stop at the body's face, so it can be neither seen nor killed. A driver
// rides inside his car on purpose (he is shot through its windows, or dies with it).
class SoldierPlacesTest : public GameFixture, public ::testing::WithParamInterface<int> {};

// The solid colliders around `point` that are not part of a soldier (its own body, or another
// soldier's standing close).
std::string SolidAround(platform::Engine& engine, platform::Vector3 point) {
    std::string names;
    for (platform::Collider* c :
         platform::Physics::OverlapSphere(engine, point, 0.1f, platform::kAllLayers,
                                          platform::QueryTriggerInteraction::Ignore)) {
        bool soldier = false;
        for (const platform::Transform* t = &c->transform(); t != nullptr; t = t->parent())
            soldier = soldier || t->gameObject().GetComponent<Kestrune::AI::AIHealth>() != nullptr;
        if (!soldier)
            names += c->gameObject().name() + " ";
    }
    return names;
}

TEST_P(SoldierPlacesTest, NoSoldierStartsInsideASolidBody) {
    StartMission(GAME_MODE::Assault, GetParam());
    Frames(2);
    const auto soldiers = engine.FindObjectsOfType<Kestrune::AI::AIHealth>();
    ASSERT_FALSE(soldiers.empty());
    for (const Kestrune::AI::AIHealth* soldier : soldiers) {
        if (soldier->gameObject().GetComponent<VehicleSeat>() != nullptr)
            continue;
        const platform::Transform& t = soldier->transform();
        for (const float height : {0.9f, 1.5f}) {
            EXPECT_EQ(SolidAround(engine, t.position() + platform::Vector3{0, height, 0}), "")
                << soldier->gameObject().name() << " at " << t.position().x << ", "
                << t.position().z << ", " << height << " m up";
        }
    }
}

// No two soldiers start on one spot (a point that is both a post and a firing spot went to
// two soldiers in level 19).
TEST_P(SoldierPlacesTest, NoTwoSoldiersStartOnOneSpot) {
    StartMission(GAME_MODE::Assault, GetParam());
    Frames(2);
    const auto soldiers = engine.FindObjectsOfType<Kestrune::AI::AIHealth>();
    for (size_t i = 0; i < soldiers.size(); ++i) {
        for (size_t j = i + 1; j < soldiers.size(); ++j) {
            const platform::Vector3 a = soldiers[i]->transform().position();
            const platform::Vector3 b = soldiers[j]->transform().position();
            EXPECT_GT(platform::Vector3::Distance(a, b), 0.5f)
                << soldiers[i]->gameObject().name() << " and " << soldiers[j]->gameObject().name();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Assault, SoldierPlacesTest, ::testing::Range(1, 37),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
