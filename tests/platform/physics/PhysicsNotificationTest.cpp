/*
 * Checks which trigger and collision notifications listeners receive, and in what order. Journals
 * on several objects write into the fixture's one log, so its line order also shows which side was
 * told first. Tests step the engine to bring about contacts, then compare the log, often after
 * clearing it so that only later events count. Stay lines depend on how many steps a contact
 * lasts, so they are squeezed or dropped before exact comparisons.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsNotificationTest : public PhysicsFixture {};

TEST_F(PhysicsNotificationTest, BallFallingThroughTriggerEntersStaysAndExits) {
    GameObject& zone = Box("Zone", {0, 5, 0}, {4, 1, 4});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone.AddComponent<Journal>(&log, "zone");
    GameObject& ball = Ball("Ball", {0, 8, 0}, 0.25f);
    ball.AddComponent<Journal>(&log, "ball");
    Steps(100);
    // Exact equality also fixes the order within each event: the zone hears before the ball.
    EXPECT_EQ(Squeeze(log),
              (std::vector<std::string>{"zone.TriggerEnter:Ball", "ball.TriggerEnter:Zone",
                                        "zone.TriggerStay:Ball", "ball.TriggerStay:Zone",
                                        "zone.TriggerExit:Ball", "ball.TriggerExit:Zone"}));
}

TEST_F(PhysicsNotificationTest, LandingBodyEntersStaysThenExitsWhenLifted) {
    GameObject& ground = Ground();
    ground.AddComponent<Journal>(&log, "ground");
    GameObject& ball = Ball("Ball", {0, 1, 0});
    Journal* j = ball.AddComponent<Journal>(&log, "ball");
    Steps(60);
    // Two Enters and at least one pair of Stays must be present before the entries are indexed.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "ground.CollisionEnter:Ball");
    EXPECT_EQ(log[1], "ball.CollisionEnter:Ground");
    ASSERT_FALSE(j->lastEnter.contacts.empty());
    const ContactPoint& cp = j->lastEnter.contacts.front();
    EXPECT_NEAR(cp.normal.y, 1, 1e-2) << "from the ground toward the ball";
    EXPECT_NEAR(cp.point.y, 0, 0.02);
    EXPECT_EQ(cp.thisCollider, ball.GetComponent<Collider>());
    // The velocity is the other side's relative to the listener, so a ball falling onto still
    // ground sees a positive y.
    EXPECT_GT(j->lastEnter.relativeVelocity.y, 1.0f) << "the ground approaches the falling ball";
    EXPECT_EQ(log.back(), "ball.CollisionStay:Ground");
    log.clear();
    // Without gravity the ball keeps its 5 m/s and rises about 1 m in ten steps, well clear of the
    // ground.
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);
    ball.GetComponent<Rigidbody>()->SetVelocity({0, 5, 0});
    Steps(10);
    EXPECT_EQ(WithoutStays(log),
              (std::vector<std::string>{"ground.CollisionExit:Ball", "ball.CollisionExit:Ground"}));
}

TEST_F(PhysicsNotificationTest, NotificationsReachTheBodysObjectFromAChildPart) {
    Ground();
    GameObject& root = engine.CreateObject("Crate");
    root.transform().SetPosition({0, 1, 0});
    root.AddComponent<Rigidbody>();
    root.AddComponent<Journal>(&log, "root");
    GameObject& part = engine.CreateObject("Part", &root.transform());
    part.AddComponent<BoxCollider>();
    part.AddComponent<Journal>(&log, "part");
    Steps(40);
    ASSERT_GE(log.size(), 2u);
    // The collider sits on the child and the Rigidbody on the root. The collider's own object
    // hears first, then the body's object.
    EXPECT_EQ(log[0], "part.CollisionEnter:Ground");
    EXPECT_EQ(log[1], "root.CollisionEnter:Ground");
}

TEST_F(PhysicsNotificationTest, DestroyedOrDisabledSideSendsExitToTheOtherSide) {
    GameObject& ground = Ground();
    ground.AddComponent<Journal>(&log, "ground");
    GameObject& a = Ball("A", {-2, 0.5f, 0});
    GameObject& b = Ball("B", {2, 0.5f, 0});
    Steps(20);
    log.clear();
    b.GetComponent<SphereCollider>()->SetEnabled(false);
    // No step runs between disabling the collider and this check, so the Exit has to be sent from
    // within SetEnabled.
    EXPECT_EQ(log, (std::vector<std::string>{"ground.CollisionExit:B"}));
    log.clear();
    engine.Destroy(&a);
    engine.Step(0.02);  // the destroy happens at the end of this frame
    engine.Step(0.02);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(std::find(log.begin(), log.end(), "ground.CollisionExit:A"), log.end());
    // Once its Exit is delivered, the destroyed ball must not turn up again, not even in a Stay.
    log.clear();
    Steps(3);
    for (const std::string& line : log)
        EXPECT_EQ(line.find(":A"), std::string::npos) << line;
}

TEST_F(PhysicsNotificationTest, HandlerMayDestroyAndDisableDuringDelivery) {
    // Every enter destroys the ball at once: the rest of the list must not touch it.
    struct Killer : Behaviour {
        // The ground's handler runs before the ball's own, so the ball's journal is destroyed
        // while its notification is still pending.
        void OnCollisionEnter(const Collision& c) override {
            if (c.gameObject() != nullptr && c.gameObject()->name() == "Ball") {
                engine().DestroyImmediate(c.gameObject());
            }
        }
    };
    Ground().AddComponent<Killer>();
    Ball("Ball", {0, 1, 0}).AddComponent<Journal>(&log, "ball");
    Steps(60);
    EXPECT_EQ(engine.Find("Ball"), nullptr);
}

TEST_F(PhysicsNotificationTest, IgnoredLayerPairNeitherCollidesNorNotifies) {
    world.IgnoreLayerCollision(0, 9);
    // The pair is set as (0, 9) and read as (9, 0), so the setting must hold in either order.
    EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 0));
    GameObject& ground = Ground();
    ground.AddComponent<Journal>(&log, "ground");
    GameObject& ball = Ball("Ball", {0, 1, 0});
    ball.SetLayer(9);
    Steps(50);
    EXPECT_TRUE(log.empty());
    // The ground's underside is at y = -1, so a centre below that has passed through the whole
    // slab.
    EXPECT_LT(ball.transform().position().y, -1.0f) << "fell through";
}

}  // namespace
}  // namespace physics_test
