#include <gtest/gtest.h>

#include <memory>

#include "../GameFixture.h"
#include "ai/AIBehaviour.h"
#include "ai/AIHealth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/AutoPlayer.h"
#include "weapons/WeaponReloadSystem.h"

namespace {

// The built-in player on the village street with one soldier far out of sight (so it has
// somewhere to go) and an ammunition box off to its side, away from that soldier.
class AutoPlayerAmmoTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartMission(GAME_MODE::Assault, 1);
        auto soldiers = engine.FindObjectsOfType<Kestrune::AI::AIHealth>();
        ASSERT_FALSE(soldiers.empty());
        for (size_t i = 1; i < soldiers.size(); ++i)
            soldiers[i]->gameObject().SetActive(false);
        soldiers[0]->GetComponent<Kestrune::AI::AIBehaviour>()->SetEnabled(false);
        soldiers[0]->transform().SetPosition({0, 0, -200});
        if (platform::GameObject* route = engine.Find("PlayerRoute"))
            route->SetActive(false);
        player().SetPosition({-7, 1.1f, -16});
        Frames(2);
        box =
            engine.Instantiate("pickups/AmmoBox", {-7, 0.2f, -6}, platform::Quaternion::Identity());
        ASSERT_TRUE(box) << errors;
        autoPlayer = Kestrune::AutoPlayer::Attach(engine, Kestrune::AutoPlayerSkill::kDefault);
        ASSERT_NE(autoPlayer, nullptr);
    }

    platform::Transform& player() { return engine.FindWithTag("Player")->transform(); }

    Kestrune::WeaponReloadSystem& Rifle() {
        for (auto* reload : engine.FindObjectsOfType<Kestrune::WeaponReloadSystem>(true)) {
            if (reload->gameObject().name() == "AssaultRifle")
                return *reload;
        }
        ADD_FAILURE() << "no rifle";
        static Kestrune::WeaponReloadSystem none;
        return none;
    }

    platform::Ref<platform::GameObject> box;
    std::shared_ptr<Kestrune::AutoPlayer> autoPlayer;
};

// Low on rounds in reserve, it turns aside to the box and walks into it; with plenty it
// goes on toward the soldier and leaves the box where it is.
TEST_F(AutoPlayerAmmoTest, LowOnRoundsItFetchesTheBoxNearby) {
    for (const bool low : {true, false}) {
        SCOPED_TRACE(low ? "low" : "plenty");
        if (!low) {
            TearDown();
            SetUp();
        }
        Rifle().clipCount = low ? 20 : 120;
        Seconds(10);
        EXPECT_EQ(!box || box->isDestroyPending(), low);
        EXPECT_EQ(Rifle().ClipCount() > (low ? 20 : 120), low);
    }
}

// Two boxes out of reach (up in the air over the street) that take turns at being the nearer,
// and a third one it can get to farther off: it gives up on the pair and fetches the third.
TEST_F(AutoPlayerAmmoTest, BoxesOutOfReachTakingTurnsAreLeftForOneItCanReach) {
    player().SetPosition({-7, 1.1f, -10});
    box->transform().SetPosition({0, 0.2f, -26});
    platform::Ref<platform::GameObject> high[] = {
        engine.Instantiate("pickups/AmmoBox", {-7, 5, -8}, platform::Quaternion::Identity()),
        engine.Instantiate("pickups/AmmoBox", {-7, 5, -4}, platform::Quaternion::Identity())};
    Rifle().clipCount = 20;
    for (int turn = 0; turn < 30 && box && !box->isDestroyPending(); ++turn) {
        high[turn % 2]->transform().SetPosition({-7, 5, -8});
        high[(turn + 1) % 2]->transform().SetPosition({-7, 5, -4});
        Seconds(3);
    }
    EXPECT_TRUE(!box || box->isDestroyPending())
        << "still at " << player().position().x << ", " << player().position().z;
    EXPECT_GT(Rifle().ClipCount(), 20);
}

}  // namespace
