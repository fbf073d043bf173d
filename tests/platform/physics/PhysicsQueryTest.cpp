/*
 * Places boxes, balls and small hierarchies at known coordinates, sends rays, swept spheres and
 * overlap spheres through `world`, and compares the answers with distances that follow from the
 * shapes' sizes. Two suites are parameterised, one over the trigger settings and one over the kind
 * of caster that asks to be ignored. A single RaycastHit is often reused within a test, so its
 * fields are checked right after the call that filled it. The last test counts body builds instead
 * of hits, because rebuilding too often would not change any result.
 */
#include "PhysicsFixture.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace physics_test {
namespace {

class PhysicsQueryTest : public PhysicsFixture {};

TEST_F(PhysicsQueryTest, RaycastReportsTheNearestHitWithItsFacts) {
    // Centred at z = 5 with an edge of 2, this box has its near face at 4. That gives the distance
    // 4, the point at z = 4 and a normal of -1, facing back along the ray. The second box begins
    // at z = 9.
    GameObject& near = Box("Near", {0, 0, 5}, {2, 2, 2});
    Box("Far", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider(), near.GetComponent<Collider>());
    EXPECT_EQ(hit.transform(), &near.transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_NEAR(hit.distance, 4, 1e-3);
    EXPECT_NEAR(hit.point.z, 4, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3);
    // The nearest face is at 4, past the limit of 3.5. The ray after it points away from both
    // boxes.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 3.5f)) << "beyond maxDistance";
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, -1}, hit));
}

TEST_F(PhysicsQueryTest, RayStartingInsideAColliderDoesNotReportIt) {
    // The ray starts at the centre of this box and leaves through its face at z = 1. That way out
    // must not count as a hit, so the first one reported is on the box ahead, at z = 5.
    Box("Around", {0, 0, 0}, {2, 2, 2});
    GameObject& ahead = Box("Ahead", {0, 0, 6}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.transform(), &ahead.transform());
}

TEST_F(PhysicsQueryTest, RigidbodyPartsReportTheirBodyAndTheBodysTransform) {
    GameObject& body = engine.CreateObject("Body");
    body.transform().SetPosition({0, 0, 5});
    body.AddComponent<Rigidbody>()->SetUseGravity(false);
    // The collider is on the child and the Rigidbody on the parent. The hit names the child
    // through collider(), but the parent through rigidbody() and transform().
    GameObject& part = engine.CreateObject("Part", &body.transform());
    // The local offset under a body at z = 5 puts the part at (0, 2, 5), which is why the ray
    // starts at y = 2. The default box has an edge of 1, so its near face is at 4.5.
    part.transform().SetLocalPosition({0, 2, 0});
    part.AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 2, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider(), part.GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody(), body.GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform(), &body.transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
}

TEST_F(PhysicsQueryTest, LayerMaskSkipsLayersNotInIt) {
    Box("OnLayer8", {0, 0, 5}, {2, 2, 2}, 8);
    GameObject& onDefault = Box("OnDefault", {0, 0, 10}, {2, 2, 2}, 0);
    RaycastHit hit;
    // ~(1u << 8) has every bit set but bit 8, so the ray passes through the nearer box and reports
    // the one behind it.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, ~(1u << 8)));
    EXPECT_EQ(hit.transform(), &onDefault.transform());
    // The same sphere is tried with only bit 8 and then with only bit 0. The second call finds
    // nothing, since the box on layer 0 does not begin until z = 9.
    EXPECT_TRUE(world.CheckSphere({0, 0, 5}, 0.5f, 1u << 8));
    EXPECT_FALSE(world.CheckSphere({0, 0, 5}, 0.5f, 1u << 0));
}

// One row of the trigger table: the world's setting, what the single query asks for, and whether
// the trigger should be found. The request decides unless it is UseGlobal.
struct TriggerCase {
    bool global;
    QueryTriggerInteraction qti;
    bool hitsTrigger;
};

class TriggerInQueries : public PhysicsFixture,
                         public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerInQueries, FollowTheGlobalSettingOrTheRequest) {
    const TriggerCase c = GetParam();
    world.queriesHitTriggers = c.global;
    // The trigger stands in front of a solid box, so a query that skips triggers still hits
    // something, and the transform it returns tells which rule was applied.
    GameObject& trigger = Box("Trigger", {0, 0, 5}, {2, 2, 2});
    trigger.GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject& solid = Box("Solid", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, kAllLayers, c.qti));
    EXPECT_EQ(hit.transform(), c.hitsTrigger ? &trigger.transform() : &solid.transform());
    // The sphere reaches from z = 4.5 to 5.5, inside the trigger and far from the solid box at 9,
    // so the count depends on the trigger alone.
    EXPECT_EQ(world.OverlapSphere({0, 0, 5}, 0.5f, kAllLayers, c.qti).size(),
              c.hitsTrigger ? 1u : 0u);
    ASSERT_TRUE(
        world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, Mathf::Infinity, kAllLayers, c.qti));
    EXPECT_EQ(hit.transform(), c.hitsTrigger ? &trigger.transform() : &solid.transform());
}

// In the first two rows the world's setting decides. In the last two the request contradicts that
// setting and has to win.
INSTANTIATE_TEST_SUITE_P(
    Table, TriggerInQueries,
    ::testing::Values(TriggerCase{true, QueryTriggerInteraction::UseGlobal, true},
                      TriggerCase{false, QueryTriggerInteraction::UseGlobal, false},
                      TriggerCase{true, QueryTriggerInteraction::Ignore, false},
                      TriggerCase{false, QueryTriggerInteraction::Collide, true}));

TEST_F(PhysicsQueryTest, RaycastAllIsSortedNearestFirst) {
    // Created far to near so that creation order and distance order differ.
    Box("C", {0, 0, 15}, {1, 1, 1});
    Box("B", {0, 0, 10}, {1, 1, 1});
    Box("A", {0, 0, 5}, {1, 1, 1});
    const std::vector<RaycastHit> hits = world.RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].transform()->gameObject().name(), "A");
    EXPECT_EQ(hits[1].transform()->gameObject().name(), "B");
    EXPECT_EQ(hits[2].transform()->gameObject().name(), "C");
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(PhysicsQueryTest, OverlapSphereListsEachColliderOnceInCreationOrder) {
    std::vector<Collider*> made;
    // Positions scattered so Bullet's broadphase order is not the creation order.
    const Vector3 spots[] = {
        {1.5f, 0, 0}, {-1, 0, 1}, {0, 1, -1}, {0.5f, -1, 0.5f}, {-1.2f, 0.3f, -0.8f}};
    // `made` is filled in creation order and is the expected result. The centres lie at most 1.5
    // from the origin, well within the query's radius of 2.5.
    for (int i = 0; i < 5; ++i)
        made.push_back(Box(std::string("B").append(std::to_string(i)), spots[i], {0.5f, 0.5f, 0.5f})
                           .GetComponent<Collider>());
    GameObject& body = Ball("Body", {0, 0, 0});
    // Keeps the body from starting to fall during the steps below.
    body.GetComponent<Rigidbody>()->SetUseGravity(false);
    body.AddComponent<BoxCollider>();  // a second part of the same object
    // The query lists colliders and not objects, so both colliders of this one object are
    // expected, in the order they were added.
    made.push_back(body.GetComponent<SphereCollider>());
    made.push_back(body.GetComponent<BoxCollider>());
    // Its near face is at x = 9.5, out of reach of the sphere.
    Box("Outside", {10, 0, 0}, {1, 1, 1});
    const std::vector<Collider*> first = world.OverlapSphere({0, 0, 0}, 2.5f);
    EXPECT_EQ(first, made);
    Steps(3);
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 2.5f), first) << "stable across steps";
}

TEST_F(PhysicsQueryTest, SphereCastSkipsWhatItStartsInAndReportsTravel) {
    // The swept sphere starts overlapping this box, and that must not end the sweep at distance 0.
    Box("Start", {0, 0, 0}, {1, 1, 1});
    Box("Wall", {0, 0, 6}, {4, 4, 1});  // near face at z = 5.5
    RaycastHit hit;
    ASSERT_TRUE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 20));
    EXPECT_EQ(hit.transform()->gameObject().name(), "Wall");
    // The distance is the travel of the sphere's centre: it touches the face at 5.5 when the
    // centre is at 5.5 - 0.5 = 5.0. The point lies on the face itself.
    EXPECT_NEAR(hit.distance, 5.0f, 0.02f);
    EXPECT_NEAR(hit.point.z, 5.5f, 0.02f);
    // After a travel of 4 the front of the sphere is at z = 4.5, still 1 short of the wall.
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 4.0f));
}

TEST_F(PhysicsQueryTest, LinecastStopsAtItsEnd) {
    Box("Wall", {0, 0, 6}, {4, 4, 1});
    RaycastHit hit;
    // The second argument is an end position, not a direction. A line to z = 5 stops short of the
    // face at 5.5, and one to z = 7 crosses it.
    EXPECT_FALSE(world.Linecast({0, 0, 0}, {0, 0, 5}, hit));
    ASSERT_TRUE(world.Linecast({0, 0, 0}, {0, 0, 7}, hit));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3);
}

TEST_F(PhysicsQueryTest, MeshColliderIsHitAndBadTrianglesAreDropped) {
    GameObject& o = engine.CreateObject("Floor");
    auto* mesh = o.AddComponent<MeshCollider>();
    // A 10 by 10 floor at y = 0. Both good triangles are wound so that their normals point up,
    // which the check on normal.y relies on.
    mesh->SetVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 0, 1, 9});  // the last triangle points past the end
    RaycastHit hit;
    // The ray comes down at x = z = 1, on the diagonal that the two good triangles share, and must
    // not slip between them.
    ASSERT_TRUE(world.Raycast({1, 3, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 3, 1e-3);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3);
}

TEST_F(PhysicsQueryTest, MovedStaticColliderIsFoundAfterSyncOrStep) {
    GameObject& box = Box("Box", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    // Finding the box at its old place first makes the later miss proof that the move was picked
    // up.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    box.transform().SetPosition({0, 10, 5});
    // No simulation step is run here. Both places are queried afterwards, to rule out a box that
    // is lost as well as one left behind.
    world.SyncTransforms();
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(world.Raycast({0, 10, 0}, {0, 0, 1}, hit));
}

TEST_F(PhysicsQueryTest, DisabledColliderLeavesQueriesAndEngineFacadeFindsTheWorld) {
    GameObject& box = Box("Box", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    // These functions get only the engine and have to reach the world through it. The box is then
    // disabled, enabled and destroyed, and each change must show in the very next query, with no
    // step or sync between.
    EXPECT_TRUE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, hit));
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, hit));
    box.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, hit));
    engine.DestroyImmediate(&box);
    EXPECT_FALSE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::OverlapSphere(engine, {0, 0, 5}, 1).empty());
}

// The caster's own collider, handed to a query as `ignore`, is left out of every query; when it
// is a part of a Rigidbody the whole body is. The wall stands beyond the caster on +z.
struct OwnBodyCase {
    // Also serves as the test's name suffix, so it may hold only letters, digits and underscores.
    const char* caster;
    bool rigidbody;
};

class OwnBodyInQueries : public PhysicsFixture, public ::testing::WithParamInterface<OwnBodyCase> {
public:
    // Returns the collider the caster passes as `ignore`.
    Collider* MakeCaster() {
        GameObject& o = engine.CreateObject("Caster");
        if (!GetParam().rigidbody) {
            // The controller is itself a Collider, so it can be handed to the queries directly.
            auto* cc = o.AddComponent<CharacterController>();
            cc->SetRadius(0.5f);
            cc->SetHeight(2);
            return cc;
        }
        o.AddComponent<Rigidbody>()->SetUseGravity(false);
        o.AddComponent<BoxCollider>();  // around the origin
        // The returned box is 1.5 ahead of the one at the origin. If a query ignored only the
        // collider it was given, the box at the origin would still be hit, and the test would
        // fail.
        GameObject& arm = engine.CreateObject("Arm", &o.transform());
        arm.transform().SetLocalPosition({0, 0, 1.5f});
        return arm.AddComponent<BoxCollider>();  // the other part, not the one at the origin
    }
};

TEST_P(OwnBodyInQueries, AreLeftOutOfEveryQuery) {
    Collider* self = MakeCaster();
    Box("Wall", {0, 0, 5}, {4, 4, 1});
    // For a part of a body transform() is the body's, so a hit on the arm would read "Caster" too.
    const auto name = [](const RaycastHit& h) { return h.transform()->gameObject().name(); };
    RaycastHit hit;
    // The ray starts at z = -3, outside the caster, so `self` is what keeps the caster out of the
    // result and not the rule about starting inside.
    ASSERT_TRUE(world.Raycast({0, 0, -3}, {0, 0, 1}, hit, 20, kAllLayers,
                              QueryTriggerInteraction::UseGlobal, self));
    EXPECT_EQ(name(hit), "Wall");
    ASSERT_TRUE(world.Raycast({0, 0, -3}, {0, 0, 1}, hit)) << "without ignore: the caster";
    EXPECT_EQ(name(hit), "Caster");
    ASSERT_TRUE(world.Linecast({0, 0, -3}, {0, 0, 6}, hit, kAllLayers,
                               QueryTriggerInteraction::UseGlobal, self));
    EXPECT_EQ(name(hit), "Wall");
    const std::vector<RaycastHit> all = world.RaycastAll({0, 0, -3}, {0, 0, 1}, 20, kAllLayers,
                                                         QueryTriggerInteraction::UseGlobal, self);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(name(all[0]), "Wall");
    // This sweep starts inside the caster, but the arm's box, from z = 1 to 2, is still ahead of
    // it. The wall's face is at 4.5, so a radius of 0.4 gives a travel of 4.1.
    ASSERT_TRUE(world.SphereCast({0, 0, 0}, 0.4f, {0, 0, 1}, hit, 20, kAllLayers,
                                 QueryTriggerInteraction::UseGlobal, self));
    EXPECT_EQ(name(hit), "Wall");
    EXPECT_NEAR(hit.distance, 4.1f, 0.02f);
    // The sphere spans z = 1 to 5, so it touches both the arm and the wall.
    const std::vector<Collider*> around =
        world.OverlapSphere({0, 0, 3}, 2.0f, kAllLayers, QueryTriggerInteraction::UseGlobal, self);
    ASSERT_EQ(around.size(), 1u);
    EXPECT_EQ(around[0]->gameObject().name(), "Wall");
    // Only the caster is near the origin, so the answer turns on `self` alone, as the same call
    // without it shows.
    EXPECT_FALSE(
        world.CheckSphere({0, 0, 0}, 0.5f, kAllLayers, QueryTriggerInteraction::UseGlobal, self));
    EXPECT_TRUE(world.CheckSphere({0, 0, 0}, 0.5f));
    // The engine facade passes it on.
    EXPECT_FALSE(Physics::CheckSphere(engine, {0, 0, 0}, 0.5f, kAllLayers,
                                      QueryTriggerInteraction::UseGlobal, self));
}

INSTANTIATE_TEST_SUITE_P(Casters, OwnBodyInQueries,
                         ::testing::Values(OwnBodyCase{"CharacterController", false},
                                           OwnBodyCase{"RigidbodyPart", true}),
                         [](const auto& info) { return std::string(info.param.caster); });

// Once a query has brought the world in step, the next one has nothing to rebuild: building a
// body must not leave the world marked as changed, and setting a body's settings to the values
// they have (the player's controller does it every frame) changes nothing. Otherwise every
// query walks every collider and rebuilds the player's body. The body here is shaped like the
// player's: a kinematic root with its capsule, and a ragdoll part on a joint.
TEST_F(PhysicsQueryTest, AWorldInStepIsNotRebuiltByTheNextQuery) {
    Ground();
    GameObject& player = engine.CreateObject("Player");
    player.transform().SetPosition({0, 1, 0});
    player.AddComponent<Rigidbody>()->SetIsKinematic(true);
    player.AddComponent<CharacterController>();
    GameObject& arm = Box("Arm", {0.5f, 1.5f, 0}, {0.2f, 0.6f, 0.2f});
    arm.transform().SetParent(&player.transform());
    arm.AddComponent<Rigidbody>()->SetIsKinematic(true);
    arm.AddComponent<CharacterJoint>();
    // The step and the query after it use up the pending builds before the count is taken.
    // Otherwise the first build would be blamed on the loop.
    Steps(1);
    RaycastHit hit;
    world.Raycast({0, 5, 5}, {0, -1, 0}, hit, 10);
    const int64_t built = world.bodyBuilds();
    for (int query = 1; query <= 3; ++query) {
        // A setter that marked the body as changed without comparing values would add builds in
        // each of the three rounds.
        player.GetComponent<Rigidbody>()->SetUseGravity(true);
        player.GetComponent<Rigidbody>()->SetIsKinematic(true);
        world.Raycast({0, 5, 5}, {0, -1, 0}, hit, 10);
    }
    Steps(2);
    EXPECT_EQ(world.bodyBuilds(), built) << "nothing changed, so no body is rebuilt";
}

}  // namespace
}  // namespace physics_test
