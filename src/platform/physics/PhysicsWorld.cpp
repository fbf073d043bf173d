/*
 * Runs a Bullet world behind the public class and decides which objects may touch. Simulate takes
 * each step in a fixed order: pending structure changes, transform poses, the pre-step, Bullet's
 * own step, the post-step, and last the notifications. IgnoreLayerCollision edits a layer matrix
 * that LayerPairFilter reads through a pointer when Bullet asks about a pair. Bullet objects carry
 * an ObjectTag in their user pointer, which leads the filter and the lookup functions back to
 * colliders and bodies.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/debug/DebugDraw.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace platform {

using bt::FromBt;
using bt::ToBt;

PhysicsWorld::PhysicsWorld(Engine& engine) : m_impl(std::make_unique<PhysicsWorldImpl>(engine)) {
    // The impl's constructor receives only the engine, so owner is set afterwards; HitsTriggers
    // reads queriesHitTriggers through it.
    m_impl->owner = this;
}

PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const {
    return FromBt(m_impl->world.getGravity());
}

void PhysicsWorld::SetGravity(Vector3 value) {
    m_impl->world.setGravity(ToBt(value));
    // Bodies copy the world's gravity when they join; refresh the ones already in.
    for (Rigidbody* b : m_impl->bodies)
        b->binding().dirty = true;
    m_impl->dirty = true;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The range check guards both the row index and the shift below; a bad layer is logged and
    // changes nothing.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        m_impl->engine.log().Warning("PhysicsWorld::IgnoreLayerCollision: layer out of 0..31 (" +
                                     std::to_string(a) + ", " + std::to_string(b) + ")");
        return;
    }
    // Ignoring 3 and 5 clears bit 5 in row 3 and bit 3 in row 5, so a full row 3 becomes
    // 0xFFFFFFDF. Both rows must change because the filter reads only the first object's row, and
    // the order of a pair is Bullet's choice.
    auto set = [ignore](uint32_t& row, int bit) {
        row = ignore ? (row & ~(1u << bit)) : (row | (1u << bit));
    };
    set(m_impl->matrix[a], b);
    set(m_impl->matrix[b], a);
    // Pairs already in the broadphase were let in under the old matrix.
    auto& objects = m_impl->world.getCollisionObjectArray();
    // Refreshing destroys and recreates the proxy, which drops its pairs and sends them through
    // the filter again.
    for (int i = 0; i < objects.size(); ++i)
        m_impl->world.refreshBroadphaseProxy(objects[i]);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // A layer out of range counts as not ignored, without a warning.
    if (a < 0 || a > 31 || b < 0 || b > 31)
        return false;
    return !m_impl->LayersCollide(a, b);
}

// Structure comes first, so that a collider added since the last sync exists in Bullet before
// poses are pushed.
void PhysicsWorld::SyncTransforms() {
    m_impl->Sync();
    m_impl->SyncTransforms();
}

void PhysicsWorld::SyncStructure() const {
    m_impl->Sync();
}

void PhysicsWorld::OnFixedStep(float dt) {
    Simulate(dt);
}

void PhysicsWorld::OnSceneUnloading(Scene& scene) {
    m_impl->unloading = &scene;
}

void PhysicsWorld::OnSceneActivated(Scene& /*scene*/) {
    // The unloaded scene is gone by now; its address may be reused.
    m_impl->unloading = nullptr;
}

// A dt of zero or less returns before any syncing, so pending changes stay pending and nobody is
// notified. The 0 passed as the substep limit makes Bullet take the whole dt at once instead of
// saving up a remainder.
void PhysicsWorld::Simulate(float dt) {
    if (dt <= 0)
        return;
    m_impl->Sync();
    m_impl->SyncTransforms();
    m_impl->PreStep();
    // One step of exactly dt: the engine already runs a fixed-step loop.
    m_impl->world.stepSimulation(dt, 0, dt);
    m_impl->PostStep();
    m_impl->Notify(m_impl->CollectPairs());
}

int64_t PhysicsWorld::bodyBuilds() const {
    return m_impl->bodyBuilds;
}

void PhysicsWorld::DrawDebug(DebugDraw& draw) const {
    const Color solid{0, 1, 0, 1};
    const Color trigger{1, 0.9f, 0, 1};
    for (Collider* c : m_impl->colliders) {
        // The list can hold empty slots, so loops over it check for null.
        if (c == nullptr)
            continue;
        btVector3 lo, hi;
        const ColliderBinding& b = c->binding();
        if (!b.shape.shape)
            continue;
        Vector3 p;
        Quaternion q;
        ShapePose(*c, p, q);
        b.shape.shape->getAabb(ToBt(p, Quaternion::Identity()), lo, hi);
        // Box takes a centre and a full size: corners (-1, 0, 0) and (1, 2, 4) give centre (0, 1,
        // 2) and size (2, 2, 4).
        draw.Box((FromBt(lo) + FromBt(hi)) * 0.5f, FromBt(hi) - FromBt(lo), Quaternion::Identity(),
                 c->isTrigger() ? trigger : solid);
    }
    for (const auto& [key, pair] : m_impl->pairs) {
        for (const ContactPoint& cp : pair.points) {
            draw.Line(cp.point, cp.point + cp.normal * 0.3f, Color{1, 0, 0, 1});
        }
    }
}

// --- the Bullet side --------------------------------------------------------------------------

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
    const auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
    // An untagged object pairs with nothing, so the tag has to be in place before the object
    // enters the broadphase.
    if (t0 == nullptr || t1 == nullptr)
        return false;
    if ((((*matrix)[t0->layer] >> t1->layer) & 1u) == 0)
        return false;
    if (t0->body != nullptr && t0->body == t1->body)
        return false;  // parts of one body
    const bool moving0 = t0->motion != MotionKind::Static;
    const bool moving1 = t1->motion != MotionKind::Static;
    // A trigger only needs one side that is not Static, so a kinematic body is reported against a
    // static trigger. Solid pairs need a Dynamic side, since otherwise neither object could be
    // pushed.
    if (t0->trigger || t1->trigger)
        return moving0 || moving1;
    return t0->motion == MotionKind::Dynamic || t1->motion == MotionKind::Dynamic;
}

btDefaultCollisionConstructionInfo PhysicsWorldImpl::CollisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kCollisionPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kCollisionPoolSize;
    return info;
}

PhysicsWorldImpl::PhysicsWorldImpl(Engine& e) : engine(e) {
    matrix.fill(0xFFFFFFFFu);
    // The filter keeps a pointer, so later edits of the matrix count without installing the filter
    // again.
    filter.matrix = &matrix;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static colliders get their bounds refreshed when they move, not every step.
    world.setForceUpdateAllAabbs(false);
    probe.setCollisionShape(&probeShape);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Components normally leave first; whatever is left must be out before the world goes.
    for (int i = world.getNumConstraints() - 1; i >= 0; --i) {
        // Constraints go before the objects because they refer to bodies; counting down keeps the
        // remaining indices valid while the list shrinks.
        world.removeConstraint(world.getConstraint(i));
    }
    auto& objects = world.getCollisionObjectArray();
    while (objects.size() > 0)
        world.removeCollisionObject(objects[objects.size() - 1]);
    for (Collider* c : colliders) {
        // Clearing the back pointer keeps a component that outlives this world from holding a
        // dangling one.
        if (c != nullptr)
            c->binding().world = nullptr;
    }
    for (Rigidbody* b : bodies)
        b->binding().world = nullptr;
}

bool PhysicsWorldImpl::HitsTriggers(int qti) const {
    switch (static_cast<QueryTriggerInteraction>(qti)) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        // UseGlobal lands here, as would any other value.
        default:
            return owner->queriesHitTriggers;
    }
}

Collider* PhysicsWorldImpl::ColliderOf(const btCollisionObject* object, int childIndex) {
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (tag == nullptr)
        return nullptr;
    if (tag->collider != nullptr)
        return tag->collider;
    // The cast relies on a tag without a collider belonging to an object whose shape is a
    // compound, with one child per part.
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    const int n = compound->getNumChildShapes();
    if (n == 0)
        return nullptr;
    // An index that names no child falls back to the first: with three parts, both -1 and 3 give
    // part 0.
    if (childIndex < 0 || childIndex >= n)
        childIndex = 0;
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

Collider* PhysicsWorldImpl::ColliderOf(const btCollisionObjectWrapper* wrapper) {
    // Inside a compound the wrapper holds the child shape, whose user pointer names the exact
    // part; without one, the object's tag decides.
    if (auto* c = static_cast<Collider*>(wrapper->getCollisionShape()->getUserPointer()))
        return c;
    return ColliderOf(wrapper->getCollisionObject(), -1);
}

Rigidbody* PhysicsWorldImpl::BodyOf(const btCollisionObject* object) {
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    return tag != nullptr ? tag->body : nullptr;
}

// A collider has either its own object or a share in its body's compound. Null means that neither
// is in place.
const btCollisionObject* PhysicsWorldImpl::ObjectOf(const Collider* c) {
    if (c == nullptr)
        return nullptr;
    const ColliderBinding& b = c->binding();
    if (b.inWorld)
        return b.object.get();
    if (b.inCompound && b.body != nullptr)
        return b.body->binding().body.get();
    return nullptr;
}

void PhysicsWorldImpl::ApplyGroup(btCollisionObject& object, int layer) {
    auto* tag = static_cast<ObjectTag*>(object.getUserPointer());
    // The tag and the group must be set before the refresh: the filter reads the layer from the
    // tag, and the new proxy copies its group from the old one. Layer 5 gives group 32. An object
    // without a proxy only has its tag updated.
    tag->layer = layer;
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        proxy->m_collisionFilterGroup = static_cast<int>(1u << layer);
        world.refreshBroadphaseProxy(&object);
    }
}

void ShapePose(const Collider& c, Vector3& position, Quaternion& rotation) {
    const Transform& t = c.transform();
    // An upright shape ignores the transform's rotation and scale: position (1, 0, 0) with centre
    // (0, 1, 0) gives (1, 1, 0) however the object is turned.
    if (c.binding().upright) {
        position = t.position() + c.center();
        rotation = Quaternion::Identity();
        return;
    }
    position = t.TransformPoint(c.center());
    // The shape's own rotation applies first, then the transform's.
    rotation = t.rotation() * c.ShapeRotation();
}

}  // namespace platform
