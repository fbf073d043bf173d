#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../GameFixture.h"
#include "ai/AIHealth.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "player/AutoPlayer.h"
#include "player/FPController.h"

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

}  // namespace
