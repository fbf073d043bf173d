/*
 * Pushes single bodies and a jointed ragdoll through simulation steps of 0.02 s and checks the
 * resulting velocities and positions. `Floating` supplies balls without gravity, so that what the
 * checks see comes from the force under test. Forces and settings are applied first, and `Steps`
 * then turns them into motion. The ragdoll has no exact end state, so its test checks bounds
 * instead: slow, above the ground, fallen and still connected.
 */
#include "PhysicsFixture.h"
#include "platform/physics/CharacterJoint.h"

namespace physics_test {
namespace {

class RigidbodyTest : public PhysicsFixture {
public:
    // Makes a ball of radius 0.5. The explosion test counts on that radius, because it measures
    // distance to the surface and not to the centre.
    Rigidbody* Floating(const std::string& name, Vector3 pos, float mass) {
        Rigidbody* rb = Ball(name, pos, 0.5f, mass).GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0);
        return rb;
    }
};

struct ModeCase {
    ForceMode mode;
    float expectedSpeed;  // after one step of 0.02 s, for 10 units on 2 kg
};

class ForceModes : public RigidbodyTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModes, ChangeVelocityByTheirMeaning) {
    Rigidbody* rb = Floating("B", {0, 0, 0}, 2);
    rb->AddForce({10, 0, 0}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-4);
}

// The modes differ in whether mass and step time enter. For 10 units on 2 kg, Force uses both
// (0.1), Acceleration only time (0.2), Impulse only mass (5) and VelocityChange neither (10).
INSTANTIATE_TEST_SUITE_P(Table, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 10.0f / 2 * 0.02f},
                                           ModeCase{ForceMode::Acceleration, 10.0f * 0.02f},
                                           ModeCase{ForceMode::Impulse, 10.0f / 2},
                                           ModeCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(RigidbodyTest, ImpulseWakesASleepingBody) {
    Rigidbody* rb = Floating("B", {0, 0, 0}, 1);
    Steps(1);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    // The body must be awake as soon as the impulse is given, before any step. An impulse of 3 on
    // 1 kg gives 3 m/s, and ten steps last 0.2 s, so z ends near 0.6.
    rb->AddForce({0, 0, 3}, ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
    Steps(10);
    EXPECT_NEAR(rb->transform().position().z, 3 * 0.2f, 0.02f) << "the transform follows the body";
}

TEST_F(RigidbodyTest, ExplosionPushesAwayFallsOffWithDistanceAndStopsAtRadius) {
    Rigidbody* near = Floating("Near", {2, 0, 0}, 1);
    Rigidbody* far = Floating("Far", {0, 0, 5}, 1);
    Rigidbody* outside = Floating("Out", {-9, 0, 0}, 1);
    // The push falls linearly from 100 at the centre to 0 at 8 m. With 1 kg the impulse equals the
    // speed: 81.25 at a distance of 1.5 and 43.75 at 4.5.
    for (Rigidbody* rb : {near, far, outside})
        rb->AddExplosionForce(100, {0, 0, 0}, 8, 0, ForceMode::Impulse);
    Steps(1);
    // Distances to the nearest point of each body: 1.5 and 4.5 of 8 m.
    EXPECT_NEAR(near->velocity().x, 100 * (1 - 1.5f / 8), 0.5f);
    EXPECT_NEAR(near->velocity().y, 0, 1e-3);
    EXPECT_NEAR(far->velocity().z, 100 * (1 - 4.5f / 8), 0.5f);
    // The surface of this ball is 8.5 m away, outside the radius, so the velocity is exactly zero
    // and not just small.
    EXPECT_EQ(outside->velocity(), Vector3::Zero());
}

TEST_F(RigidbodyTest, ExplosionUpwardsModifierLifts) {
    Rigidbody* rb = Floating("B", {3, 0, 0}, 1);
    // The last number before the mode lowers the centre to (0, -3, 0). Seen from there the ball at
    // (3, 0, 0) lies along (3, 3, 0), so x and y get equal shares.
    rb->AddExplosionForce(10, {0, 0, 0}, 10, 3, ForceMode::VelocityChange);
    Steps(1);
    const Vector3 v = rb->velocity();
    EXPECT_GT(v.y, 0);
    EXPECT_NEAR(v.y, v.x, 0.05f) << "centre lowered by 3 m at 3 m away: a 45 degree push";
}

TEST_F(RigidbodyTest, KinematicBodyFollowsMovePositionAndIgnoresForces) {
    Rigidbody* rb = Floating("K", {0, 0, 0}, 1);
    // From here on the impulse has no effect, while the target of MovePosition is reached within
    // the one step.
    rb->SetIsKinematic(true);
    rb->AddForce({100, 0, 0}, ForceMode::Impulse);
    rb->MovePosition({0, 0, 1});
    Steps(1);
    EXPECT_NEAR(rb->transform().position().z, 1, 1e-5);
    EXPECT_NEAR(rb->transform().position().x, 0, 1e-5);
}

TEST_F(RigidbodyTest, DynamicBodyRestsOnGroundAndFreezeRotationHoldsIt) {
    Ground();
    GameObject& box = Box("Crate", {0, 2, 0}, {1, 1, 1});
    Rigidbody* rb = box.AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    // Without the frozen rotation this would spin the crate about y. The 100 steps last 2 s,
    // enough for the drop of 1.5 m, and the crate rests with its centre half an edge above the
    // ground.
    rb->AddTorque({0, 50, 0}, ForceMode::Impulse);
    Steps(100);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(Quaternion::Angle(box.transform().rotation(), Quaternion::Identity()), 0, 0.1f);
}

// A humanoid of 11 capsules and boxes linked by cone-twist joints.
TEST_F(RigidbodyTest, RagdollFallsAndComesToRest) {
    Ground();
    struct Part {
        const char* name;
        const char* parent;
        Vector3 pos;
        float radius, height;
    };
    // A parent has to come before its children, because `made[p.parent]` would otherwise insert a
    // null pointer that is then dereferenced. Names must be unique, as they are the map's keys.
    const Part parts[] = {
        {"Pelvis", nullptr, {0, 3.0f, 0}, 0.15f, 0.4f},
        {"Spine", "Pelvis", {0, 3.45f, 0}, 0.15f, 0.5f},
        {"Head", "Spine", {0, 3.95f, 0}, 0.12f, 0.3f},
        {"ArmL", "Spine", {-0.4f, 3.6f, 0}, 0.06f, 0.35f},
        {"ForeL", "ArmL", {-0.4f, 3.2f, 0}, 0.05f, 0.35f},
        {"ArmR", "Spine", {0.4f, 3.6f, 0}, 0.06f, 0.35f},
        {"ForeR", "ArmR", {0.4f, 3.2f, 0}, 0.05f, 0.35f},
        {"ThighL", "Pelvis", {-0.15f, 2.55f, 0}, 0.08f, 0.45f},
        {"ShinL", "ThighL", {-0.15f, 2.05f, 0}, 0.07f, 0.45f},
        {"ThighR", "Pelvis", {0.15f, 2.55f, 0}, 0.08f, 0.45f},
        {"ShinR", "ThighR", {0.15f, 2.05f, 0}, 0.07f, 0.45f},
    };
    std::map<std::string, GameObject*> made;
    for (const Part& p : parts) {
        Transform* parent = p.parent != nullptr ? &made[p.parent]->transform() : nullptr;
        GameObject& o = engine.CreateObject(p.name, parent);
        o.transform().SetPosition(p.pos);
        auto* cap = o.AddComponent<CapsuleCollider>();
        cap->SetRadius(p.radius);
        cap->SetHeight(p.height);
        o.AddComponent<Rigidbody>()->SetMass(3);
        if (p.parent != nullptr) {
            auto* joint = o.AddComponent<CharacterJoint>();
            joint->connectedBody = made[p.parent]->GetComponent<Rigidbody>();
            // The joint sits at the top of the capsule, in the part's own space. For a shin of
            // height 0.45 centred at y = 2.05 that is 0.225 up, at y = 2.275.
            joint->anchor = {0, p.height * 0.5f, 0};
            joint->axis = Vector3::Up();
        }
        made[p.name] = &o;
    }
    // A small shove so it does not land upright.
    made["Head"]->GetComponent<Rigidbody>()->AddForce({1, 0, 0.5f}, ForceMode::VelocityChange);
    // Ten seconds of simulated time. The lowest parts start at y = 2.05, so the upper bound of 1.2
    // below is met only if each part has dropped.
    Steps(500);
    for (const Part& p : parts) {
        Rigidbody* rb = made[p.name]->GetComponent<Rigidbody>();
        EXPECT_LT(rb->velocity().magnitude(), 0.1f) << p.name;
        const float y = made[p.name]->transform().position().y;
        EXPECT_GT(y, 0.0f) << p.name << " stays above the ground";
        EXPECT_LT(y, 1.2f) << p.name << " fell";
    }
    // Head and pelvis start 0.95 apart, so the limit of 1.0 leaves little room for stretched
    // joints.
    const float spread = Vector3::Distance(made["Head"]->transform().position(),
                                           made["Pelvis"]->transform().position());
    EXPECT_LT(spread, 1.0f) << "joints held the body together";
}

}  // namespace
}  // namespace physics_test
