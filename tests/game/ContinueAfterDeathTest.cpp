#include "player/PlayerFixture.h"

#include "game/GameOver.h"
#include "platform/ads/AdServices.h"
#include "store/AdsManager.h"
#include "store/ScriptedAds.h"

namespace {

// An Assault mission of the real scene, lost by the player's death and continued with a
// rewarded video from the Game Over screen.
class ContinueAfterDeathTest : public PlayerFixture {
protected:
    AdScript script;

    void StartWithAds() {
        script.videoReady = {"rewardedVideo"};
        if (GameManager* g = GameManager::Instance(engine))
            g->gameStatus = GAME_STATUS::BEGIN;  // back to the menu as a player comes back
        StartMission(GAME_MODE::Assault, 1);
        platform::AdServices& services = platform::AdServices::Of(engine);
        services.SetNetwork(std::make_unique<ScriptedNetwork>(script));
        services.SetVideo(std::make_unique<ScriptedVideo>(script));
        engine.CreateObject("AdsManager").AddComponent<AdsManager>();
        Frames(30);
    }

    float WalkForward() {
        const platform::Vector3 from = player().position();
        input->QueueKey('w', true);
        Seconds(0.5);
        input->QueueKey('w', false);
        Frames(1);
        platform::Vector3 d = player().position() - from;
        d.y = 0;
        return d.magnitude();
    }
};

// Seconds from the death to the video: at once when Game Over shows, while the death's later
// routines still wait, and long after.
TEST_F(ContinueAfterDeathTest, TheContinuedPlayerIsAliveAtFullHealthAndPlays) {
    for (const double delay : {3.05, 4.0, 8.0}) {
        SCOPED_TRACE(delay);
        StartWithAds();
        health().TakeDamage(150);
        Seconds(delay);
        ASSERT_EQ(GameManager::UI->CurrentScreen(), SCREEN_NAME::GAME_OVER);
        engine.FindObjectOfType<GameOver>()->OnRewardedVideoButtonHealth();
        Frames(1);
        EXPECT_EQ(health().Health(), health().maxHealth);
        EXPECT_TRUE(health().IsAlive());
        EXPECT_FALSE(health().isDead()) << "the death camera gave the view back";
        EXPECT_FALSE(controller().lockMovement);
        EXPECT_GT(WalkForward(), 1.0f) << "walking works";
        Seconds(5);
        EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY)
            << "the old death does not end the continued mission";
        EXPECT_EQ(GameManager::UI->CurrentScreen(), SCREEN_NAME::GAME_PLAY);
    }
    EXPECT_TRUE(errors.empty()) << errors;
}

// A continue after a time-out leaves a living player's health as it was.
TEST_F(ContinueAfterDeathTest, AContinueAfterATimeOutKeepsTheHealth) {
    StartWithAds();
    health().useRegeniration = false;
    health().TakeDamage(40);
    GameManager::TIMER->SetRemainingTime(2);
    Seconds(4.1);
    ASSERT_EQ(GameManager::UI->CurrentScreen(), SCREEN_NAME::GAME_OVER);
    engine.FindObjectOfType<GameOver>()->OnRewardedVideoButtonHealth();
    Frames(1);
    EXPECT_EQ(health().Health(), health().maxHealth - 40);
    EXPECT_FALSE(controller().lockMovement);
}

}  // namespace
