/*
 * Checks how the player's health falls and comes back: regeneration, fall damage, the damage
 * overlay and death. The health tests hurt the player on flat ground, step simulated time and
 * often read the health just before and just after a moment of interest. The death tests start a
 * real mission, because what follows a death reaches the cameras, the controls, the score and the
 * game status.
 */
#include "PlayerFixture.h"

#include "platform/ui/Image.h"

namespace {

class HealthTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        World();
    }
};

TEST_F(HealthTest, RegenerationWaitsForQuietThenStepsToFull) {
    health().TakeDamage(30);
    EXPECT_EQ(health().Health(), 70);
    // Times count from the hit, and the loop steps by the difference. After 3 s of quiet 10 points
    // come back, then 10 more each second: 70, 80, 90, 100. The row at 6.05 s shows that it stops
    // there.
    const std::pair<double, int> timeline[] = {
        {2.9, 70}, {3.05, 80}, {4.05, 90}, {5.05, 100}, {6.05, 100}};
    double at = 0;
    for (const auto& [t, hp] : timeline) {
        Seconds(t - at);
        at = t;
        EXPECT_EQ(health().Health(), hp) << "at " << t << " s";
    }
    health().TakeDamage(5);
    Seconds(0.5);
    EXPECT_EQ(health().Health(), 95) << "a new regeneration starts after the old one ended";
    Seconds(3);
    EXPECT_EQ(health().Health(), 100);
}

TEST_F(HealthTest, AHitDuringRegenerationRestartsTheQuietWait) {
    health().TakeDamage(30);
    Seconds(3.05);
    EXPECT_EQ(health().Health(), 80);
    health().TakeDamage(20);  // 60
    Seconds(2.9);
    EXPECT_EQ(health().Health(), 60) << "quiet again";
    Seconds(1.2);
    EXPECT_EQ(health().Health(), 70);
}

TEST_F(HealthTest, OneStepReachingFullEndsRegeneration) {
    // Larger than the 5 points missing: 95 + 15 would be 110, so the step has to be cut to 100.
    health().regenerationSettings.value = 15;
    health().TakeDamage(5);
    Seconds(3.05);
    EXPECT_EQ(health().Health(), 100) << "never past the maximum";
}

TEST_F(HealthTest, FallBandsAreStrictAndAddUp) {
    // The bands overlap between 4 and 5 m, and a fall pays for each band it lies strictly inside:
    // 4.5 m costs 10 + 20 = 30, 5 m is no longer inside the first and costs 20, while 2 m and 8 m
    // sit on edges and cost nothing.
    health().fallDamages = {{2, 5, 10}, {4, 8, 20}};
    health().useRegeniration = false;
    struct Case {
        float fall;
        int cost;
    };
    // A fall that matches no band leaves the peak where it was, so those come where they
    // cannot carry into a later case.
    const Case cases[] = {{4.5f, 30}, {2.0f, 0}, {5.0f, 20}, {3.0f, 10}, {1.0f, 0}, {8.0f, 0}};
    for (const Case& c : cases) {
        health().SetHealth(100);
        player().SetPosition({0, 20 + c.fall, 0});
        health().FallDamage(false);  // the peak of the fall
        player().SetPosition({0, 20, 0});
        health().FallDamage(true);  // landed
        EXPECT_EQ(100 - health().Health(), c.cost) << "fall of " << c.fall;
    }
}

TEST_F(HealthTest, ARealDropFromFiveMetresHurtsAndWalkingDoesNot) {
    health().useRegeniration = false;
    SpeedWith(0, 1, false);
    EXPECT_EQ(health().Health(), 100);
    const float ground = player().position().y;
    player().SetPosition({0, ground + 5, 0});
    Seconds(2);
    EXPECT_EQ(health().Health(), 80) << "the template's first band: 4..6 m costs 20";
    EXPECT_EQ(Count("\"ev\":\"fall\""), 1);
}

TEST_F(HealthTest, TheOverlayFadesInWithTheHealthLost) {
    auto& overlay = *engine.CreateObject("Overlay").AddComponent<platform::Image>();
    overlay.color = platform::Color{0.7f, 0, 0, 0};
    health().damageImage = &overlay;
    health().useRegeniration = false;
    health().TakeDamage(60);
    // Two frames at 10 a second move alpha by at most 2 * 10 / 60 = 0.33, short of the target 60 /
    // 100 = 0.6.
    Frames(2);
    EXPECT_GT(overlay.color.a, 0);
    EXPECT_LT(overlay.color.a, 0.6f) << "it moves at most 10 a second";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(overlay.color.a, 0.6f);
    EXPECT_FLOAT_EQ(overlay.color.r, 0.7f);
}

// Loads no world in SetUp; each test starts its own mission.
class DeathTest : public PlayerFixture {};

TEST_F(DeathTest,
       AnAssaultDeathLocksControlsShowsTheDeathCameraAndEndsTheMissionThreeSecondsLater) {
    StartMission(GAME_MODE::Assault, 1);
    Frames(30);
    platform::GameObject& p = *engine.Find("Player");
    auto& hp = *p.GetComponent<Kestrune::PlayerHealth>();
    // 100 - 150 leaves -50: health is not cut off at zero, and the last check relies on that.
    hp.TakeDamage(150);
    Frames(1);
    EXPECT_TRUE(p.GetComponent<Kestrune::FPController>()->lockMovement);
    EXPECT_TRUE(engine.Find("Player/KillCamera") != nullptr) << "the death camera is on";
    EXPECT_EQ(engine.Find("Player/MainCamera"), nullptr) << "the first-person camera is off";
    EXPECT_NE(engine.Find("Player/PlayerModel"), nullptr) << "the body falls as a ragdoll";
    EXPECT_EQ(Count("\"ev\":\"death\""), 1);
    Seconds(2.9);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY);
    Seconds(0.2);
    EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_OVER);
    EXPECT_EQ(GameManager::UI->CurrentScreen(), SCREEN_NAME::GAME_OVER);
    EXPECT_EQ(hp.Health(), -50) << "a dead player does not regenerate";
}

TEST_F(DeathTest, ATeamMatchDeathIsARedPoint) {
    StartMission(GAME_MODE::TDM, 1);
    auto& hp = *engine.Find("Player")->GetComponent<Kestrune::PlayerHealth>();
    hp.SetHealth(10);
    hp.TakeDamage(15);
    // Read without stepping a frame: the point is scored inside TakeDamage.
    EXPECT_EQ(game().RedTeamScore, 1);
}

}  // namespace
