/*
 * Checks that bullet holes come from a pool with a fixed capacity: new ones are made until it is
 * full, then old ones are moved and replayed. Each test sets the capacity before firing, shoots at
 * walls or crates, and compares the live, created and reused counts with the holes parented to
 * each surface. Holes are children of what they hit and so are destroyed with it.
 */
#include "ImpactFixture.h"

namespace {

using platform::Vector3;

class EffectPoolTest : public ImpactFixture {
protected:
    static constexpr const char* kHole = "decals/HoleConcrete";

    void Shoot(int shots) {
        const Kestrune::RayBullet& rifle = Bullet("bullets/Rifle");
        for (int i = 0; i < shots; ++i) {
            // Across the wall, so the holes do not all sit in one spot.
            const float x = -1.5f + 3.0f * static_cast<float>(i % 30) / 30;
            // x runs from -1.5 to 1.4, inside the 4 m wide wall, so each shot must hit. A failed
            // assertion leaves only this helper, not the calling test.
            ASSERT_EQ(Fire(rifle, {x, 1, 0}, Vector3::Forward()), 1);
            Frames(1);
        }
    }
};

TEST_F(EffectPoolTest, ALongFightStopsAddingObjectsOnceThePoolIsFull) {
    Scene(Box("Wall", "[0, 1, 5]", "Concrete", false, "[4, 2, 0.2]"));
    pool().SetCapacity(kHole, 16);
    Shoot(16);
    // Taken once the pool is full, so the 100 further shots must leave the total unchanged.
    const size_t full = engine.AllObjects().size();
    EXPECT_EQ(pool().LiveCount(kHole), 16);
    Shoot(100);
    EXPECT_EQ(engine.AllObjects().size(), full) << "holes are reused, not added";
    EXPECT_EQ(pool().LiveCount(kHole), 16);
    EXPECT_EQ(pool().created(), 16);
    EXPECT_EQ(pool().reused(), 100);
    EXPECT_EQ(Object("Wall").transform().childCount(), 16);
}

TEST_F(EffectPoolTest, HolesGoneWithWhatTheyWereOnAreMadeAgain) {
    Scene(Box("Wall", "[0, 1, 5]", "Concrete", false, "[4, 2, 0.2]") + ", " +
          Box("Crate", "[0, 0.5, 3]", "Concrete"));
    pool().SetCapacity(kHole, 4);
    const Kestrune::RayBullet& rifle = Bullet("bullets/Rifle");
    // The crate stands in front of the wall on the same line, so it catches these shots.
    for (int i = 0; i < 4; ++i)
        Fire(rifle, {0, 0.5f, 0}, Vector3::Forward());  // all on the crate
    engine.Destroy(&Object("Crate"));
    Frames(1);
    EXPECT_EQ(pool().LiveCount(kHole), 0) << "they went with the crate";
    // The first four shots refill the emptied pool and the last two reuse, so created becomes 4 +
    // 4 = 8.
    Shoot(6);
    EXPECT_EQ(pool().LiveCount(kHole), 4);
    EXPECT_EQ(pool().created(), 8);
    EXPECT_EQ(Object("Wall").transform().childCount(), 4);
}

TEST_F(EffectPoolTest, AReusedHoleMovesToItsNewSurfaceAndPlaysItsBurstAgain) {
    Scene(Box("Wall", "[0, 1, 5]", "Metal", false, "[4, 2, 0.2]") + ", " +
          Box("Side", "[5, 1, 0]", "Metal", false, "[0.2, 2, 4]"));
    // With room for one hole, the second shot has to take it from the first wall.
    pool().SetCapacity("decals/HoleMetal", 1);
    const Kestrune::RayBullet& rifle = Bullet("bullets/Rifle");
    Fire(rifle, {0, 1, 0}, Vector3::Forward());
    Seconds(1);  // the sparks die out
    Fire(rifle, {0, 1, 0}, Vector3::Right());
    ASSERT_EQ(Object("Side").transform().childCount(), 1);
    EXPECT_EQ(Object("Wall").transform().childCount(), 0);
    const platform::Transform& hole = *Object("Side").transform().GetChild(0);
    // The box is centred at x = 5 and 0.2 thick, so its near face is at 4.9; the hole faces back
    // towards the shooter.
    EXPECT_NEAR(hole.position().x, 4.9f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(hole.forward(), Vector3::Left()), 1, 1e-4f);
    auto* sparks = hole.gameObject().GetComponentInChildren<platform::ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_GT(sparks->particleCount(), 0) << "the burst plays again";
}

}  // namespace
