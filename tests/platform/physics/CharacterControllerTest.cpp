/*
 * Drives a capsule character through small scenes and checks where it ends up and which contact
 * flags it reports. SetUp stands the player on the ground, and a test then adds obstacles and
 * moves the capsule, directly with Move or through Walk, which also steps the engine. Expected
 * positions follow from the obstacle faces, the 0.4 m radius and the skin width, with small
 * tolerances. The player's position is the capsule's centre, so standing on the ground reads as y
 * near 1.
 */
#include <limits>

#include "PhysicsFixture.h"
#include "platform/physics/ControllerColliderHit.h"

namespace physics_test {
namespace {

class CharacterControllerTest : public PhysicsFixture {
public:
    // Both pointers are null until SetUp runs, and the engine owns what they point to.
    CharacterController* cc = nullptr;
    GameObject* player = nullptr;

    void SetUp() override {
        // The base call creates the scene that the ground and player go into, so it comes first.
        PhysicsFixture::SetUp();
        Ground();
        player = &engine.CreateObject("Player");
        player->transform().SetPosition({0, 1.0f, 0});  // capsule of 2 m standing on y = 0
        cc = player->AddComponent<CharacterController>();
        cc->SetRadius(0.4f);
        cc->SetHeight(2);
        cc->stepOffset = 0.4f;
    }
    Vector3 Pos() const { return player->transform().position(); }
    // Walks with gravity for n physics steps at `speed` m/s along `dir`; returns OR of flags.
    CollisionFlags Walk(Vector3 dir, int n, float speed = 3) {
        CollisionFlags all = CollisionFlags::None;
        for (int i = 0; i < n; ++i) {
            // The factor 0.02 matches the step length below: at 3 m/s a move covers 0.06 m, and 50
            // moves cover 3 m. The fixed 0.2 m downward part presses the capsule onto the floor
            // and is not scaled by speed.
            all |= cc->Move(dir.normalized() * speed * 0.02f + Vector3{0, -0.2f, 0});
            engine.Step(0.02);
        }
        return all;
    }
    GameObject& Ramp(float degrees, float z0) {
        // A long thin box whose top face rises from ground level at z = z0.
        GameObject& o = engine.CreateObject("Ramp");
        const float len = 10;
        const float a = degrees * Mathf::Deg2Rad;
        o.transform().SetRotation(Quaternion::Euler(-degrees, 0, 0));
        const Vector3 up = o.transform().up();
        const Vector3 along{0, std::sin(a), std::cos(a)};
        // From the foot of the slope, go half the length along it to the middle, then half the 0.5
        // m thickness down its normal. The top face, not the box's centre line, then starts at y =
        // 0.
        o.transform().SetPosition(Vector3{0, 0, z0} + along * (len / 2) - up * 0.25f);
        o.AddComponent<BoxCollider>()->SetSize({4, 0.5f, len});
        return o;
    }
};

TEST_F(CharacterControllerTest, StandsOnGroundAndWalks) {
    const CollisionFlags f = cc->Move({0, -0.1f, 0});
    EXPECT_EQ(f, CollisionFlags::Below);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Pos().y, 1, cc->skinWidth + 0.005f) << "within the skin of the ground";
    Walk({0, 0, 1}, 50);
    EXPECT_NEAR(Pos().z, 3, 0.05f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->velocity().z, 3, 0.05f);
}

TEST_F(CharacterControllerTest, GroundStateHoldsWhileStandingStill) {
    int grounded = 0;
    // Counting all 60 moves catches a grounded state that flickers, which a single check after the
    // loop could miss.
    for (int i = 0; i < 60; ++i) {
        cc->Move({0, -0.01f, 0});
        grounded += cc->isGrounded() ? 1 : 0;
    }
    EXPECT_EQ(grounded, 60);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallReportingSides) {
    Box("Wall", {0, 1, 2}, {20, 2, 1});  // face at z = 1.5
    // Each axis gets about 0.042 m a move, or 2.1 m over 50. The wall stops z near 1.1, while x
    // must still pass 1.5.
    const CollisionFlags f = Walk({1, 0, 1}, 50);
    EXPECT_TRUE(HasFlag(f, CollisionFlags::Sides));
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(Pos().z, 1.5f - 0.4f - cc->skinWidth, 0.03f) << "held off the wall";
    EXPECT_GT(Pos().x, 1.5f) << "kept moving along it";
}

TEST_F(CharacterControllerTest, JumpIntoCeilingReportsAbove) {
    Box("Ceiling", {0, 2.6f, 0}, {4, 0.2f, 4});  // underside at 2.5, head at 2
    const CollisionFlags f = cc->Move({0, 1, 0});
    EXPECT_TRUE(HasFlag(f, CollisionFlags::Above));
    // The head is 1 m above the centre. Unblocked, the move would lift it to 3, so stopping under
    // 2.5 shows that the ceiling cut the move short.
    EXPECT_NEAR(Pos().y + 1, 2.5f - cc->skinWidth, 0.02f);
}

TEST_F(CharacterControllerTest, ClimbsAStepBelowStepOffsetButNotATallerOne) {
    Box("Step", {0, 0.15f, 2}, {4, 0.3f, 1});  // top at 0.3
    Walk({0, 0, 1}, 5);                        // settle and reach ground
    Walk({0, 0, 1}, 60);
    // Both walks together allow 3.9 m, and the step's far edge is at z = 2.5, so passing 3 means
    // the capsule went over it.
    EXPECT_GT(Pos().z, 3);
    Box("Tall", {0, 0.5f, 6}, {4, 1.0f, 1});  // top at 1.0 > stepOffset
    Walk({0, 0, 1}, 80);
    // The tall box's near face is at z = 5.5. Another 4.8 m of walking would carry the capsule
    // beyond it, so the radius has to hold the centre near 5.1.
    EXPECT_LT(Pos().z, 5.5f - 0.4f + 0.01f);
}

TEST_F(CharacterControllerTest, WalksUpAWalkableSlope) {
    Ramp(30, 1);
    Walk({0, 0, 1}, 5);
    Walk({0, 0, 1}, 100);
    EXPECT_GT(Pos().z, 4);
    // At z = 4 the ramp has risen 3 * tan(30), about 1.7 m, so 1.5 m of climb leaves some slack.
    EXPECT_GT(Pos().y, 1 + 1.5f) << "climbed";
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, StopsAtASteepSlope) {
    Ramp(60, 1);
    Walk({0, 0, 1}, 5);
    const CollisionFlags f = Walk({0, 0, 1}, 100);
    EXPECT_TRUE(HasFlag(f, CollisionFlags::Sides));
    EXPECT_LT(Pos().y, 1.0f + 0.5f) << "did not climb";
    EXPECT_LT(Pos().z, 1.2f);
}

TEST_F(CharacterControllerTest, ReportsHitsAfterTheMoveAndEntersTriggers) {
    struct Listener : Behaviour {
        std::vector<std::string> seen;
        void OnControllerColliderHit(const ControllerColliderHit& hit) override {
            seen.push_back("Hit:" + hit.gameObject()->name());
        }
        void OnTriggerEnter(Collider& c) override {
            seen.push_back("Enter:" + c.gameObject().name());
        }
        void OnTriggerExit(Collider& c) override {
            seen.push_back("Exit:" + c.gameObject().name());
        }
    };
    auto* l = player->AddComponent<Listener>();
    GameObject& zone = Box("Zone", {0, 1, 3}, {4, 2, 1});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Walk({0, 0, 1}, 80);
    // Unblocked, 80 moves cover 4.8 m. The zone ends at z = 3.5, so the capsule's rear at about
    // 4.4 has left it and the Exit is due as well.
    EXPECT_GT(Pos().z, 4.5f) << "a trigger does not block";
    EXPECT_NE(std::find(l->seen.begin(), l->seen.end(), "Hit:Ground"), l->seen.end());
    EXPECT_NE(std::find(l->seen.begin(), l->seen.end(), "Enter:Zone"), l->seen.end());
    EXPECT_NE(std::find(l->seen.begin(), l->seen.end(), "Exit:Zone"), l->seen.end());
}

// Falling onto a box: whatever of the box lies under the capsule's rounded bottom holds it up;
// a box beside it does not.
TEST_F(CharacterControllerTest, FallLandsOnWhatLiesUnderTheCapsulesBottom) {
    struct Case {
        float offset;  // of the capsule's axis beyond the box's edge, in metres (radius 0.4)
        bool lands;
    };
    for (const Case c :
         {Case{-0.5f, true}, Case{0.2f, true}, Case{0.35f, true}, Case{0.45f, false}}) {
        GameObject& box = Box("Block", {0, 0.5f, 3}, {2, 1, 2});  // top at 1, edge at x = 1
        world.SyncTransforms();
        player->transform().SetPosition({1 + c.offset, 3, 3});
        // Up to 4 m of fall is available, twice what is needed to reach the ground, so the capsule
        // has come to rest by the end.
        for (int i = 0; i < 40; ++i)
            cc->Move({0, -0.1f, 0});
        if (c.lands) {
            // On the edge the rounded bottom sits lower by r - sqrt(r^2 - d^2); Bullet's box
            // margin rounds the edge by up to 2 cm more.
            const float r = cc->radius(), d = std::max(c.offset, 0.0f);
            // For an offset of 0.2 this gives 1 + 0.6 + 0.346, about 1.95 plus the skin; for 0.35
            // it is about 1.79. A negative offset counts as 0 and gives the full 2.
            const float expected = 1 + (1 - r) + std::sqrt(r * r - d * d) + cc->skinWidth;
            EXPECT_NEAR(Pos().y, expected, 0.03f) << c.offset;
            EXPECT_TRUE(cc->isGrounded()) << c.offset;
        } else {
            EXPECT_NEAR(Pos().y, 1, cc->skinWidth + 0.01f) << c.offset << ": on the ground";
        }
        // The block must go before the next case, or the capsule could land on a leftover one.
        engine.DestroyImmediate(&box);
    }
}

TEST_F(CharacterControllerTest, MotionThatIsNotANumberLeavesTheCapsuleWhereItIs) {
    cc->Move({0, -0.1f, 0});
    const Vector3 before = Pos();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Vector3 motion : {Vector3{nan, 0, 0}, Vector3{0, nan, 0}, Vector3{inf, 0, -inf}}) {
        EXPECT_EQ(cc->Move(motion), CollisionFlags::None);
        EXPECT_EQ(Pos(), before);
    }
    // An unchanged position alone would not show that the controller still works. Ten more moves
    // should bring it to about z = 0.6.
    Walk({0, 0, 1}, 10);
    EXPECT_GT(Pos().z, 0.5f) << "still walks";
}

TEST_F(CharacterControllerTest, OthersHitTheCapsuleAndItPushesOutOfOverlaps) {
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 1, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider(), cc);
    Box("Crate", {0.6f, 1, 0}, {0.6f, 0.6f, 0.6f});  // placed overlapping the capsule
    cc->Move({0, -0.05f, 0});
    // The crate's near face is at x = 0.3 and the capsule reaches 0.4, so they overlap by 0.1 m.
    // Pushing out moves the centre to about -0.1.
    EXPECT_LT(Pos().x, 0.6f - 0.3f - 0.4f + 0.02f);
}

}  // namespace
}  // namespace physics_test
