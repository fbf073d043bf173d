/*
 * Times reloads of a single magazine and checks how bullets move from the reserve into it, first
 * on a lone gun and then on the weapons a player holds. The lone-gun tests load a scene with given
 * settings, set both counts, tap the reload key and measure how long the reloading lock stays set.
 * The held-weapon tests switch weapons as well, because taking one out starts a top-up of its own
 * and putting one away stops a running reload. Both sets share the lock, which blocks firing while
 * it is set.
 */
#include "WeaponsFixture.h"

namespace {

constexpr int kReloadKey = 'r';

// A magazine on its own, taken out at scene start.
class ReloadTest : public WeaponsFixture {
protected:
    // Belongs to the loaded scene and stays null until Gun() has succeeded, so a test calls Gun()
    // before anything else here.
    Kestrune::WeaponReloadSystem* gun = nullptr;

    // `settings` is pasted into the component as JSON fields, without a comma at either end. The
    // log is cleared last, so a test counts only the events of its own reloads.
    void Gun(const std::string& settings) {
        const std::string json = R"({"name": "R", "objects": [
            {"name": "InputManager", "components": [{"type": "InputManager"}]},
            {"name": "Gun", "components": [{"type": "WeaponReloadSystem", )" +
                                 settings + "}]}]}";
        ASSERT_TRUE(engine.LoadSceneFromJson(json, "reload-test.json")) << errors;
        gun = engine.Find("Gun")->GetComponent<Kestrune::WeaponReloadSystem>();
        Seconds(0.5);  // past the take-out top-up
        events.str("");
    }
    // Writes the fields directly and so passes by the caps that the setters apply.
    void Counts(int bullets, int clips) {
        gun->bulletCount = bullets;
        gun->clipCount = clips;
    }
    // Presses Reload and returns how long the lock held.
    double ReloadTime() {
        Tap({kReloadKey});
        if (!gun->IsReloading())
            return 0;
        // The lock was already set during the frame of the tap, so that frame is added to the time
        // waited afterwards.
        return kFrame + Until([&] { return !gun->IsReloading(); });
    }
};

constexpr const char* kRifle =
    R"("maxBulletCount": 30, "maxClipCount": 120, "reloadTime": 2.0, "emptyReloadTime": 2.6)";

TEST_F(ReloadTest, DefaultReloadTimesAndCounts) {
    struct Case {
        int bullets, clips;
        double time;
        int bulletsAfter, clipsAfter;
        const char* what;
    };
    // The amount moved is the smaller of the free space and the reserve: with 10 bullets and 5 in
    // reserve, min(20, 5) = 5 gives 15 and 0; with 25 in reserve, min(20, 25) = 20 gives 30 and 5.
    const Case cases[] = {
        {30, 90, 2.0, 30, 90, "a full magazine reloads for the full time and changes nothing"},
        {10, 5, 2.0, 15, 0, "a short reserve gives what it has"},
        {10, 25, 2.0, 30, 5, "a long reserve fills the magazine"},
        {0, 60, 2.6, 30, 30, "an empty magazine takes the empty reload time"},
    };
    Gun(kRifle);
    for (const Case& c : cases) {
        Counts(c.bullets, c.clips);
        EXPECT_NEAR(ReloadTime(), c.time, 1.5 * kFrame) << c.what;
        EXPECT_EQ(gun->BulletCount(), c.bulletsAfter) << c.what;
        EXPECT_EQ(gun->ClipCount(), c.clipsAfter) << c.what;
    }
}

TEST_F(ReloadTest, SequentialReloadGrowsWithTheMissingBullets) {
    Gun(R"("reloadType": "Sequential", "maxBulletCount": 30, "maxClipCount": 90, "startTime": 0.5,
           "iterationTime": 0.4)");
    Counts(26, 60);
    // Four bullets are missing, so the lock lasts 0.5 + 4 * 0.4 = 2.1 s, and the reserve falls
    // from 60 to 56.
    EXPECT_NEAR(ReloadTime(), 0.5 + 4 * 0.4, 1.5 * kFrame);
    EXPECT_EQ(gun->BulletCount(), 30) << "refilled all at once at the end";
    EXPECT_EQ(gun->ClipCount(), 56);
    Counts(30, 56);
    EXPECT_NEAR(ReloadTime(), 0.5, 1.5 * kFrame) << "a full magazine pays the fixed part";
}

TEST_F(ReloadTest, AnEmptyReserveStartsNoReload) {
    Gun(kRifle);
    Counts(3, 0);
    EXPECT_EQ(ReloadTime(), 0);
    // Longer than either reload time of this gun, so a refill that ran without the lock would show
    // up too.
    Seconds(3);
    EXPECT_EQ(gun->BulletCount(), 3);
    EXPECT_EQ(Count("\"ev\":\"reload\""), 0);
}

TEST_F(ReloadTest, ASecondPressEndsTheLockEarlyAndRefillsNothingMore) {
    Gun(kRifle);
    Counts(10, 100);
    Tap({kReloadKey});
    Seconds(1);
    Tap({kReloadKey});  // 1 s into the first reload
    // The first reload runs from 0 to 2 s and the second from 1 to 3 s. The lock is a plain flag,
    // so the first to finish clears it, 1 s after the second press.
    const double lock = Until([&] { return !gun->IsReloading(); });
    EXPECT_NEAR(lock, 1.0, 1.5 * kFrame) << "the first routine's end clears the lock";
    EXPECT_EQ(gun->BulletCount(), 30);
    EXPECT_EQ(gun->ClipCount(), 80);
    // Passes the 3 s mark. The magazine is full by then, so the second refill takes nothing from
    // the reserve.
    Seconds(1.2);  // the second routine ends
    EXPECT_EQ(gun->BulletCount(), 30);
    EXPECT_EQ(gun->ClipCount(), 80);
}

TEST_F(ReloadTest, TheCountsAreCappedOnWrite) {
    Gun(kRifle);
    gun->SetBulletCount(45);
    gun->SetClipCount(500);
    EXPECT_EQ(gun->BulletCount(), 30);
    EXPECT_EQ(gun->ClipCount(), 120);
    gun->SetBulletCount(-3);
    EXPECT_EQ(gun->BulletCount(), -3) << "no lower bound";
    // Empty therefore has to mean zero or less, not exactly zero.
    EXPECT_TRUE(gun->BulletsIsEmpty());
}

// The held weapons of the player: the lock the attack reads.
class HeldReloadTest : public WeaponsFixture {};

TEST_F(HeldReloadTest, TakingOutTopsUpAfterAFifthWithoutLocking) {
    World();
    Kestrune::WeaponReloadSystem& pistol = Magazine("Pistol");
    pistol.bulletCount = 4;
    pistol.clipCount = 20;
    Tap({'1'});
    const double out = Until([&] { return Held() == "Pistol"; });
    ASSERT_EQ(Held(), "Pistol");
    bool everLocked = false;
    const double topUp = Until([&] {
        // The lock is sampled on each check while waiting, since a brief lock would be gone by the
        // time the top-up is done.
        everLocked = everLocked || pistol.IsReloading();
        return pistol.BulletCount() == 12;
    });
    EXPECT_NEAR(topUp, 0.2, 1.5 * kFrame) << "taken out after " << out << " s";
    // The top-up draws on the reserve like a reload: 12 - 4 = 8 bullets, leaving 20 - 8 = 12.
    EXPECT_EQ(pistol.ClipCount(), 12);
    EXPECT_FALSE(everLocked) << "fire is never blocked by the top-up";
}

TEST_F(HeldReloadTest, RLocksOnlyTheWeaponInHandUntilItsReloadEnds) {
    World();
    Kestrune::WeaponReloadSystem& rifle = Magazine("AssaultRifle");
    rifle.bulletCount = 5;
    Tap({kReloadKey});
    EXPECT_TRUE(rifle.IsReloading()) << "fire is blocked";
    EXPECT_FALSE(Magazine("Pistol").IsReloading()) << "a put-away weapon does not reload";
    Seconds(1);
    EXPECT_TRUE(rifle.IsReloading());
    // Together with the second above this makes 2.1 s since the tap.
    Seconds(1.1);
    EXPECT_FALSE(rifle.IsReloading());
    EXPECT_EQ(rifle.BulletCount(), 30);
}

TEST_F(HeldReloadTest, AWeaponPutAwayMidReloadKeepsTheLockUntilItsNextTopUp) {
    World();
    Kestrune::WeaponReloadSystem& rifle = Magazine("AssaultRifle");
    rifle.bulletCount = 5;
    Tap({kReloadKey});
    Tap({'1'});
    // Long enough for the reload to have finished, had it gone on while the rifle was put away.
    Seconds(3);
    ASSERT_EQ(Held(), "Pistol");
    EXPECT_TRUE(rifle.IsReloading());
    EXPECT_EQ(rifle.BulletCount(), 5) << "its routine stopped when it was put away";
    Tap({'2'});
    // The 0.25 s leaves room for the 0.2 s top-up, which both fills the magazine and clears the
    // stale lock.
    Seconds(0.3 + 0.25);
    EXPECT_FALSE(rifle.IsReloading());
    EXPECT_EQ(rifle.BulletCount(), 30);
}

}  // namespace
