#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../GameFixture.h"
#include "ai/AIBehaviour.h"
#include "ai/AIHealth.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "player/AutoPlayer.h"
#include "player/AutoPlayerCover.h"
#include "player/AutoPlayerTrail.h"
#include "player/FPController.h"
#include "player/PlayerHealth.h"

namespace {

// The built-in player on a real mission: it feeds the input layer before every frame.
class AutoPlayerTest : public GameFixture {
protected:
    platform::Input& input() { return *engine.GetSubsystem<platform::Input>(); }
    platform::Transform& player() { return engine.FindWithTag("Player")->transform(); }

    void Start(GAME_MODE mode) {
        StartMission(mode, 1);
        autoPlayer = Kestrune::AutoPlayer::Attach(engine, Kestrune::AutoPlayerSkill::kDefault);
        ASSERT_NE(autoPlayer, nullptr);
    }

    // Runs `frames` frames and tells whether the player's input was ever pressed or moved.
    struct Seen {
        bool moved = false, looked = false, fired = false;
    };
    Seen Run(int frames) {
        Seen seen;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            seen.moved |= input().GetAxis("Vertical") != 0 || input().GetAxis("Horizontal") != 0;
            seen.looked |= input().GetAxis("Mouse X") != 0 || input().GetAxis("Mouse Y") != 0;
            seen.fired |= input().GetKey(323);
        }
        return seen;
    }

    std::shared_ptr<Kestrune::AutoPlayer> autoPlayer;
};

// The player's body moves and turns only through its controller: with the controller off the
// built-in player still works the sticks, and nothing of the player changes.
class AutoPlayerInputOnlyTest : public AutoPlayerTest,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(AutoPlayerInputOnlyTest, MovesThePlayerOnlyThroughTheInputItFeeds) {
    const bool controllerOn = GetParam();
    Start(GAME_MODE::TDM);
    auto* controller = player().gameObject().GetComponent<Kestrune::FPController>();
    ASSERT_NE(controller, nullptr);
    controller->SetEnabled(controllerOn);
    const platform::Vector3 from = player().position();
    const float yaw = player().eulerAngles().y;
    const Seen seen = Run(180);
    EXPECT_TRUE(seen.moved);
    EXPECT_TRUE(seen.looked);
    const float moved = platform::Vector3::Distance(from, player().position());
    const float turned = std::abs(player().eulerAngles().y - yaw);
    EXPECT_EQ(moved > 1.0f, controllerOn) << moved << " m";
    EXPECT_EQ(turned > 1.0f, controllerOn) << turned << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Controller, AutoPlayerInputOnlyTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

// A level's enemy places share the soldiers' tag but have no body: with every real soldier
// gone, the built-in player neither aims at nor fires on them.
TEST_F(AutoPlayerTest, AnEnemyPlaceWithoutHealthIsNoTarget) {
    Start(GAME_MODE::Assault);
    for (auto* soldier : engine.FindObjectsOfType<Kestrune::AI::AIHealth>())
        soldier->gameObject().SetActive(false);
    // Without its route through the fight too, the mission leaves the player nowhere to go.
    if (platform::GameObject* route = engine.Find("PlayerRoute"))
        route->SetActive(false);
    // Marker objects tagged as enemies but with no health, ahead of the player.
    const platform::Vector3 ahead =
        engine.Find("Player")->transform().position() + platform::Vector3{0, 0, 10};
    for (int i = 0; i < 3; ++i) {
        platform::GameObject& place = engine.CreateObject("EnemyPlace" + std::to_string(i));
        place.SetTag("RedTeamAI");
        place.transform().SetPosition(ahead +
                                      platform::Vector3{2.0f * static_cast<float>(i), 0, 0});
    }
    ASSERT_FALSE(engine.FindGameObjectsWithTag("RedTeamAI").empty()) << "the places are there";
    const Seen seen = Run(240);
    EXPECT_FALSE(seen.fired);
    EXPECT_FALSE(seen.looked) << "nothing to turn to, nowhere to go";
}

// Hurt, the player breaks off to where the soldier that hurt it has no shot and stays there to
// heal, rather than trading shots in the open. The soldier stands still and cannot be killed, so
// only hiding ends the exchange.
TEST_F(AutoPlayerTest, HurtItTakesCoverFromTheSoldierInSight) {
    Start(GAME_MODE::Assault);
    auto soldiers = engine.FindObjectsOfType<Kestrune::AI::AIHealth>();
    ASSERT_FALSE(soldiers.empty());
    for (size_t i = 1; i < soldiers.size(); ++i)
        soldiers[i]->gameObject().SetActive(false);
    Kestrune::AI::AIHealth& soldier = *soldiers[0];
    soldier.health = soldier.maxHealth = 1000000;
    soldier.GetComponent<Kestrune::AI::AIBehaviour>()->SetEnabled(false);
    // In the open on the village street, a house to the west of the player.
    soldier.transform().SetPosition({0, 0, -26});
    player().SetPosition({-7, 1.1f, -16});
    Frames(2);
    auto* health = player().gameObject().GetComponent<Kestrune::PlayerHealth>();
    ASSERT_NE(health, nullptr);
    ASSERT_TRUE(
        Kestrune::AutoPlayerCover::Seen(engine, player().position(), soldier.transform(), nullptr))
        << "the soldier starts with a clear shot";
    health->health = 30;
    Seconds(6);
    EXPECT_FALSE(
        Kestrune::AutoPlayerCover::Seen(engine, player().position(), soldier.transform(), nullptr))
        << "still in the open at " << player().position().x << ", " << player().position().z;
    EXPECT_TRUE(health->IsAlive());
}

// The trail keeps a point every few metres walked, the latest ones only, and hands them back
// newest first, dropping those already reached.
TEST(AutoPlayerTrailTest, KeepsSpacedPointsAndGivesThemBackNewestFirst) {
    Kestrune::AutoPlayerTrail trail;
    for (int i = 0; i <= 20; ++i)
        trail.Record({0.5f * static_cast<float>(i), 0, 0});  // 10 m in half-metre steps
    EXPECT_EQ(trail.size(), 6u) << "one point per 2 m, the first included";
    // Walking back from the end: each point is handed out until the player is on it.
    const struct {
        float at, next;
    } steps[] = {{10, 8}, {9, 8}, {8.1f, 6}, {6.6f, 6}, {6.2f, 4}, {4.3f, 2}, {2.6f, 2}, {1.9f, 0}};
    platform::Vector3 to;
    for (const auto& step : steps) {
        ASSERT_TRUE(trail.Back({step.at, 0, 0}, 0.5f, to)) << step.at;
        EXPECT_FLOAT_EQ(to.x, step.next) << "from " << step.at;
    }
    EXPECT_FALSE(trail.Back({0.1f, 0, 0}, 0.5f, to)) << "used up";
    Kestrune::AutoPlayerTrail full;
    for (size_t i = 0; i < 2 * Kestrune::AutoPlayerTrail::kCapacity; ++i)
        full.Record({3.0f * static_cast<float>(i), 0, 0});
    EXPECT_EQ(full.size(), Kestrune::AutoPlayerTrail::kCapacity);
    EXPECT_FLOAT_EQ(full.points().front().x, 3.0f * Kestrune::AutoPlayerTrail::kCapacity)
        << "the oldest points go";
    full.Clear();
    EXPECT_FALSE(full.Back({0, 0, 0}, 0.5f, to));
}

}  // namespace
