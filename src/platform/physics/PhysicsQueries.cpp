// Ray, sphere-cast and overlap queries on Bullet's collision world.

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace platform {

using bt::FromBt;
using bt::ToBt;

namespace {

// Longer casts lose precision in Bullet's hit fractions; 10 km keeps it near a millimetre.
constexpr float kMaxCastLength = 10000.0f;

float CastLength(float maxDistance) {
    // Written as a negated comparison so that NaN gives 0 just as zero and negative lengths do;
    // callers take 0 as no cast. Infinity, the default distance, comes out as 10000.
    if (!(maxDistance > 0))
        return 0;
    return std::min(maxDistance, kMaxCastLength);
}

// The layer must lie in 0..31, since a wider shift of a 32-bit value is undefined. Mask 4 passes
// layer 2 and no other.
bool InMask(uint32_t mask, int layer) {
    return ((mask >> layer) & 1u) != 0;
}

// The broadphase filter every query shares: the caster's own object, layer bits of the
// object's group, and triggers. It runs before the narrow phase, which is where leaving the
// caster out pays: a cast from inside it would run Bullet's penetration solver.
bool PassesFilter(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers,
                  const btCollisionObject* ignore) {
    // The test is on the whole Bullet object, so when ignore is a body's compound, all of its
    // parts are left out.
    if (proxy->m_clientObject == ignore)
        return false;
    // Objects are added with the single bit 1 << layer as their group, so one AND tests the layer.
    if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0)
        return false;
    if (triggers)
        return true;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // BuildStandalone puts this flag on triggers, so it identifies them here.
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
}

// A compound's parts may sit on other layers than their body's object.
Collider* Accept(const btCollisionObject* o, int child, uint32_t mask) {
    Collider* c = PhysicsWorldImpl::ColliderOf(o, child);
    if (c == nullptr)
        return nullptr;
    const auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
    // A null tag collider marks a body's compound, whose broadphase group carries the body's layer
    // alone. A part is therefore reported only if both the body's layer and its own are in the
    // mask.
    if (tag->collider == nullptr && !InMask(mask, c->gameObject().layer()))
        return nullptr;
    return c;
}

// Works in two modes: with all null it narrows down to the nearest hit in best, otherwise it
// appends each accepted hit to the vector. The caller must set from, to and length before rayTest,
// because point and distance are computed from them.
struct RayQuery : btCollisionWorld::RayResultCallback {
    uint32_t mask = kAllLayers;
    bool triggers = true;
    const btCollisionObject* ignore = nullptr;
    std::vector<RaycastHit>* all = nullptr;  // collect every hit when set
    btVector3 from, to;
    float length = 0;
    RaycastHit best;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PassesFilter(proxy, mask, triggers, ignore);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // A ray that starts inside a shape does not report it.
        if (r.m_hitFraction <= 0)
            return m_closestHitFraction;
        // For a compound, Bullet passes the child's index in m_triangleIndex; a plain convex shape
        // comes without shape info and gives -1.
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        // A refused hit returns the unchanged fraction, so the ray is not shortened and surfaces
        // behind it are still found.
        Collider* c = Accept(r.m_collisionObject, child, mask);
        if (c == nullptr)
            return m_closestHitFraction;
        RaycastHit h;
        h.colliderPtr = c;
        h.rigidbodyPtr = c->attachedRigidbody();
        h.point = FromBt(from.lerp(to, r.m_hitFraction));
        // Bullet may give the normal in the object's own frame; the object's rotation then brings
        // it into world space.
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        h.normal = FromBt(n).normalized();
        // A fraction of 0.25 on a 40 m cast is a distance of 10 m.
        h.distance = r.m_hitFraction * length;
        if (all != nullptr) {
            // The closest fraction stays at its start value so that Bullet goes on to farther
            // shapes. hasHit() stays false in this mode, so the vector is the only result.
            all->push_back(h);
            return m_closestHitFraction;
        }
        best = h;
        // The smaller fraction makes Bullet skip anything farther, which leaves the nearest hit in
        // best. hasHit() reads m_collisionObject, so that must be set as well.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }
};

// The swept-sphere counterpart of RayQuery, for the nearest hit only. found is set by accepted
// hits alone, so a refused hit cannot make best look valid.
struct SweepQuery : btCollisionWorld::ConvexResultCallback {
    uint32_t mask = kAllLayers;
    bool triggers = true;
    const btCollisionObject* ignore = nullptr;
    float length = 0;
    RaycastHit best;
    bool found = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PassesFilter(proxy, mask, triggers, ignore);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // Shapes the sphere overlaps at its start are not reported.
        if (r.m_hitFraction <= 0)
            return m_closestHitFraction;
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = Accept(r.m_hitCollisionObject, child, mask);
        if (c == nullptr)
            return m_closestHitFraction;
        best.colliderPtr = c;
        best.rigidbodyPtr = c->attachedRigidbody();
        best.point = FromBt(r.m_hitPointLocal);  // world space for sweeps, despite the name
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        best.normal = FromBt(n).normalized();
        // This is how far the sphere's centre travels before it touches, not the distance to
        // point: radius 1 swept straight at a wall 5 m away gives 4.
        best.distance = r.m_hitFraction * length;
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// Gathers the collider behind each contact point with the probe. One shape can produce several
// points, so found may hold duplicates.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    uint32_t mask = kAllLayers;
    bool triggers = true;
    const btCollisionObject* ignore = nullptr;
    bool firstOnly = false;
    const btCollisionObject* probe = nullptr;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Bullet asks this for each candidate, so after the first find the remaining objects skip
        // the narrow phase.
        if (firstOnly && !found.empty())
            return false;
        return PassesFilter(proxy, mask, triggers, ignore);
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet may pass the pair in either order, so the probe is recognised by its address.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        Collider* c = PhysicsWorldImpl::ColliderOf(other);
        if (c != nullptr && InMask(mask, c->gameObject().layer()))
            found.push_back(c);
        return 0;
    }
};

// Uses the world's one probe object, so overlap queries on the same world must not run at the same
// time, although the public methods are const. The floor of 1e-4 lets a zero radius act as a point
// test.
void RunOverlap(PhysicsWorldImpl& w, Vector3 center, float radius, OverlapQuery& q) {
    w.probeShape.setUnscaledRadius(std::max(radius, 1e-4f));
    w.probe.setWorldTransform(ToBt(center, Quaternion::Identity()));
    q.probe = &w.probe;
    w.world.contactTest(&w.probe, q);
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction qti,
                           const Collider* ignore) const {
    // Pending structure changes must be applied before ObjectOf and rayTest, which work on the
    // Bullet objects that Sync builds.
    m_impl->Sync();
    const Vector3 dir = direction.normalized();
    const float length = CastLength(maxDistance);
    if (length <= 0 || dir.sqrMagnitude() == 0)
        return false;
    RayQuery q;
    q.mask = layerMask;
    q.triggers = m_impl->HitsTriggers(static_cast<int>(qti));
    q.ignore = PhysicsWorldImpl::ObjectOf(ignore);
    q.from = ToBt(origin);
    q.to = ToBt(origin + dir * length);
    q.length = length;
    m_impl->world.rayTest(q.from, q.to, q);
    // hit is written only on success, so the caller's value survives a miss.
    if (!q.hasHit())
        return false;
    hit = q.best;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, uint32_t layerMask,
                                                 QueryTriggerInteraction qti,
                                                 const Collider* ignore) const {
    m_impl->Sync();
    std::vector<RaycastHit> hits;
    const Vector3 dir = direction.normalized();
    const float length = CastLength(maxDistance);
    if (length <= 0 || dir.sqrMagnitude() == 0)
        return hits;
    RayQuery q;
    q.mask = layerMask;
    q.triggers = m_impl->HitsTriggers(static_cast<int>(qti));
    q.ignore = PhysicsWorldImpl::ObjectOf(ignore);
    // Setting this switches RayQuery to collecting, so the results are read from hits and not from
    // best.
    q.all = &hits;
    q.from = ToBt(origin);
    q.to = ToBt(origin + dir * length);
    q.length = length;
    m_impl->world.rayTest(q.from, q.to, q);
    // Bullet reports hits in broadphase order.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        // Equal distances fall back to the serial, so that ties do not depend on broadphase order.
        return a.colliderPtr->serial() < b.colliderPtr->serial();
    });
    return hits;
}

bool PhysicsWorld::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, uint32_t layerMask,
                            QueryTriggerInteraction qti, const Collider* ignore) const {
    // From (0,0,0) to (3,0,4) the cast length is 5. Equal end points give length 0 and no hit, and
    // a longer line than kMaxCastLength is cut there.
    const Vector3 d = end - start;
    return Raycast(start, d, hit, d.magnitude(), layerMask, qti, ignore);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, QueryTriggerInteraction qti,
                              const Collider* ignore) const {
    m_impl->Sync();
    const Vector3 dir = direction.normalized();
    const float length = CastLength(maxDistance);
    if (length <= 0 || dir.sqrMagnitude() == 0 || !(radius > 0))
        return false;
    btSphereShape sphere(radius);
    SweepQuery q;
    q.mask = layerMask;
    q.triggers = m_impl->HitsTriggers(static_cast<int>(qti));
    q.ignore = PhysicsWorldImpl::ObjectOf(ignore);
    q.length = length;
    m_impl->world.convexSweepTest(&sphere, ToBt(origin, Quaternion::Identity()),
                                  ToBt(origin + dir * length, Quaternion::Identity()), q);
    if (!q.found)
        return false;
    hit = q.best;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction qti,
                                                   const Collider* ignore) const {
    m_impl->Sync();
    // Unlike SphereCast this accepts a zero radius; negative values and NaN find nothing.
    if (!(radius >= 0))
        return {};
    OverlapQuery q;
    q.mask = layerMask;
    q.triggers = m_impl->HitsTriggers(static_cast<int>(qti));
    q.ignore = PhysicsWorldImpl::ObjectOf(ignore);
    RunOverlap(*m_impl, center, radius, q);
    std::sort(q.found.begin(), q.found.end(),
              [](Collider* a, Collider* b) { return a->serial() < b->serial(); });
    // std::unique drops only neighbouring repeats, so it relies on the sort: serials 7, 3, 7
    // become 3, 7, 7 and then 3, 7.
    q.found.erase(std::unique(q.found.begin(), q.found.end()), q.found.end());
    // A member of a local is not moved implicitly on return, so without std::move the vector would
    // be copied.
    return std::move(q.found);
}

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, uint32_t layerMask,
                               QueryTriggerInteraction qti, const Collider* ignore) const {
    m_impl->Sync();
    if (!(radius >= 0))
        return false;
    OverlapQuery q;
    q.mask = layerMask;
    q.triggers = m_impl->HitsTriggers(static_cast<int>(qti));
    q.ignore = PhysicsWorldImpl::ObjectOf(ignore);
    // One find settles the answer, so the result needs no sorting or duplicate removal.
    q.firstOnly = true;
    RunOverlap(*m_impl, center, radius, q);
    return !q.found.empty();
}

// The body's transform comes first, so a hit on a child collider resolves to the object that moves
// as a whole.
Transform* RaycastHit::transform() const {
    if (rigidbodyPtr != nullptr)
        return &rigidbodyPtr->transform();
    return colliderPtr != nullptr ? &colliderPtr->transform() : nullptr;
}

}  // namespace platform
