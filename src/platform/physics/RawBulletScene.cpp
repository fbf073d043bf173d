/*
 * Puts a fixed set of boxes into a bare Bullet collision world and answers ray, sweep and overlap
 * queries with direct Bullet calls, without layers or triggers. The constructor fills the world
 * once, and the queries leave the boxes alone. OverlapSphere shares one probe object between
 * calls, while the sweeps build their shape on the stack.
 */
#include "platform/physics/RawBulletScene.h"

#include <btBulletDynamicsCommon.h>

namespace platform {

namespace {
btVector3 B(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 V(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btTransform At(Vector3 p) {
    btTransform t;
    // A default btTransform is uninitialised, so the rotation must be set too.
    t.setIdentity();
    t.setOrigin(B(p));
    return t;
}
// Bullet reports each contact point separately, so this counts points, not objects.
struct Count : btCollisionWorld::ContactResultCallback {
    int hits = 0;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        ++hits;
        return 0;
    }
};
}  // namespace

struct RawBulletSceneImpl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btSphereShape probeShape{1};
    btCollisionObject probe;
    // Members are destroyed in reverse order, so the objects would die before the world that still
    // lists them; they are taken out first.
    ~RawBulletSceneImpl() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
};

RawBulletScene::RawBulletScene(const std::vector<Box>& boxes)
    : m_impl(std::make_unique<RawBulletSceneImpl>()) {
    for (const Box& b : boxes) {
        // Bullet wants half extents: size (2, 4, 6) becomes (1, 2, 3).
        auto shape = std::make_unique<btBoxShape>(B(b.size * 0.5f));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(At(b.center));
        m_impl->world.addCollisionObject(object.get());
        m_impl->shapes.push_back(std::move(shape));
        m_impl->objects.push_back(std::move(object));
    }
    m_impl->world.updateAabbs();
    m_impl->probe.setCollisionShape(&m_impl->probeShape);
}

RawBulletScene::~RawBulletScene() = default;

bool RawBulletScene::Raycast(Vector3 from, Vector3 to, Vector3& point) const {
    btCollisionWorld::ClosestRayResultCallback cb(B(from), B(to));
    m_impl->world.rayTest(B(from), B(to), cb);
    // On a miss the caller's point keeps its old value.
    if (cb.hasHit())
        point = V(cb.m_hitPointWorld);
    return cb.hasHit();
}

bool RawBulletScene::SphereCast(Vector3 from, Vector3 to, float radius, Vector3& point) const {
    btSphereShape sphere(radius);
    btCollisionWorld::ClosestConvexResultCallback cb(B(from), B(to));
    m_impl->world.convexSweepTest(&sphere, At(from), At(to), cb);
    // This is the point of contact on the box, not the sphere's centre at that moment.
    if (cb.hasHit())
        point = V(cb.m_hitPointWorld);
    return cb.hasHit();
}

int RawBulletScene::OverlapSphere(Vector3 center, float radius) const {
    // Although the method is const, it resizes and moves the shared probe, so calls must not run
    // at the same time.
    m_impl->probeShape.setUnscaledRadius(radius);
    m_impl->probe.setWorldTransform(At(center));
    Count cb;
    m_impl->world.contactTest(&m_impl->probe, cb);
    return cb.hits;
}

Vector3 RawBulletScene::SweepCapsule(Vector3 center, Vector3 motion, float radius, float height,
                                     float step) const {
    // Bullet's capsule height excludes the caps: height 2 and radius 0.5 leave 1.
    btCapsuleShape capsule(radius, height - 2 * radius);
    // Up, across, then down; motion.y is ignored. With step 0.3 the last leg is -0.5, reaching 0.2
    // below the starting height if nothing blocks.
    const Vector3 legs[3] = {{0, step, 0}, {motion.x, 0, motion.z}, {0, -step - 0.2f, 0}};
    for (const Vector3& leg : legs) {
        btCollisionWorld::ClosestConvexResultCallback cb(B(center), B(center + leg));
        m_impl->world.convexSweepTest(&capsule, At(center), At(center + leg), cb);
        // Each leg starts where the previous one stopped: a 0.3 rise blocked at fraction 0.5 gains
        // 0.15.
        center = center + leg * (cb.hasHit() ? cb.m_closestHitFraction : 1.0f);
    }
    return center;
}

}  // namespace platform
