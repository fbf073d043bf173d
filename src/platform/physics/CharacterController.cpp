#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace platform {

using bt::FromBt;
using bt::ToBt;

namespace {

// How far below the feet the ground probe looks when the move does not go down, in metres.
constexpr float kProbeExtra = 0.02f;

// Horizontal length of a displacement, in metres.
float Across(Vector3 d) {
    return std::sqrt(d.x * d.x + d.z * d.z);
}

struct SweepHit {
    float distance = 0;  // along the sweep, in metres
    Vector3 point;
    Vector3 normal;
    Collider* collider = nullptr;
};

// Accepts solid colliders on layers the capsule collides with, other than the capsule itself.
bool Blocks(const btCollisionObject* o, const btCollisionObject* self,
            const std::array<uint32_t, 32>& matrix, int layer) {
    if (o == self || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0) {
        return false;
    }
    const auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
    return tag != nullptr && ((matrix[layer] >> tag->layer) & 1u) != 0;
}

struct CapsuleSweep : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self = nullptr;
    const std::array<uint32_t, 32>* matrix = nullptr;
    int layer = 0;
    btVector3 dir;
    SweepHit hit;
    bool found = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, *matrix,
                      layer);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        // Surfaces we move along or away from do not stop us.
        if (n.dot(dir) >= -1e-4f)
            return m_closestHitFraction;
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        hit.collider = PhysicsWorldImpl::ColliderOf(r.m_hitCollisionObject, child);
        hit.distance = r.m_hitFraction;  // scaled by the caller
        hit.point = FromBt(r.m_hitPointLocal);
        hit.normal = FromBt(n).normalized();
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

struct SupportRay : btCollisionWorld::ClosestRayResultCallback {
    SupportRay(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
    const btCollisionObject* self = nullptr;
    const std::array<uint32_t, 32>* matrix = nullptr;
    int layer = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, *matrix,
                      layer);
    }
};

struct Penetration : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    const std::array<uint32_t, 32>* matrix = nullptr;
    int layer = 0;
    Vector3 push;
    float depth = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, *matrix,
                      layer);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float d = -cp.getDistance();
        if (d <= depth)
            return 0;
        depth = d;
        const Vector3 n = FromBt(cp.m_normalWorldOnB);  // from body 1 toward body 0
        push = (w0->getCollisionObject() == self ? n : -n) * d;
        return 0;
    }
};

}  // namespace

struct CharacterController::MoveState {
    PhysicsWorldImpl* world = nullptr;
    const btConvexShape* shape = nullptr;
    btCollisionObject* self = nullptr;
    int layer = 0;
    Vector3 pos;  // capsule centre
    float stepped = 0;
    bool undoStep = false;
    bool blockedSide = false;  // the sideways pass met something too steep to walk up
    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerColliderHit> hits;

    bool Sweep(Vector3 delta, SweepHit& out) const { return SweepShape(shape, pos, delta, out); }

    // Straight down, the capsule first touches with its lower cap wherever the contact lies
    // under it, so the cap's sphere finds the same hit as the capsule, for less work.
    bool SweepDown(float distance, SweepHit& out) const {
        const btCapsuleShape* capsule = static_cast<const btCapsuleShape*>(shape);
        const btSphereShape foot(capsule->getRadius());
        const Vector3 centre = pos - Vector3::Up() * capsule->getHalfHeight();
        return SweepShape(&foot, centre, Vector3::Down() * distance, out);
    }

    bool SweepShape(const btConvexShape* what, Vector3 from, Vector3 delta, SweepHit& out) const {
        const float len = delta.magnitude();
        if (len < 1e-6f)
            return false;
        CapsuleSweep cb;
        cb.self = self;
        cb.matrix = &world->matrix;
        cb.layer = layer;
        cb.dir = ToBt(delta / len);
        world->world.convexSweepTest(what, ToBt(from, Quaternion::Identity()),
                                     ToBt(from + delta, Quaternion::Identity()), cb, 0);
        if (!cb.found)
            return false;
        out = cb.hit;
        out.distance *= len;
        return true;
    }

    // The normal of the surface under a contact: a sweep that touches an edge reports the
    // rounded normal of the capsule, which would call the top of a step too steep.
    // A walkable sweep normal is taken as it is: only a steep one can be such an edge.
    Vector3 SupportNormal(const SweepHit& h, bool walkable) const {
        if (walkable)
            return h.normal;
        Vector3 away{h.point.x - pos.x, 0, h.point.z - pos.z};
        away = away.normalized() * 0.02f;
        const btVector3 from = ToBt(h.point + away + Vector3::Up() * 0.05f);
        const btVector3 to = ToBt(h.point + away - Vector3::Up() * 0.1f);
        SupportRay ray(from, to);
        ray.self = self;
        ray.matrix = &world->matrix;
        ray.layer = layer;
        world->world.rayTest(from, to, ray);
        return ray.hasHit() ? FromBt(ray.m_hitNormalWorld).normalized() : h.normal;
    }

    void Record(const SweepHit& h, Vector3 dir, float left) {
        ControllerColliderHit hit;
        hit.collider = h.collider;
        hit.rigidbody = h.collider != nullptr ? h.collider->attachedRigidbody() : nullptr;
        hit.point = h.point;
        hit.normal = h.normal;
        hit.moveDirection = dir;
        hit.moveLength = left;
        hits.push_back(hit);
    }
};

bool CharacterController::IsWalkable(Vector3 normal) const {
    return normal.y >= std::cos(slopeLimit * Mathf::Deg2Rad) - 1e-4f;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    // Not a number (a normalised zero, a division by a zero time) would put the capsule
    // nowhere for good: such a motion is no motion.
    const float length = motion.magnitude();
    if (!std::isfinite(length) || length < minMoveDistance) {
        m_velocity = {};
        return CollisionFlags::None;
    }
    Transform& t = transform();
    const Vector3 start = t.position() + center();
    ColliderBinding& b = binding();
    PhysicsWorld* world = b.world;
    if (world != nullptr)
        world->impl().Sync();
    if (world == nullptr || !b.inWorld || b.shape.shape == nullptr) {
        t.SetPosition(t.position() + motion);
        m_flags = CollisionFlags::None;
        m_grounded = false;
        return m_flags;
    }
    MoveState s;
    s.world = &world->impl();
    s.shape = static_cast<const btConvexShape*>(b.shape.shape.get());
    s.self = b.object.get();
    s.layer = gameObject().layer();
    s.pos = start;
    Recover(s);
    // Slide first; climb only when a wall stopped the slide (most moves cross open ground,
    // and the step's extra sweep up would be wasted there). The climb is kept when it got
    // farther and did not end on something too steep to stand on.
    const bool sideways = motion.x * motion.x + motion.z * motion.z > 1e-12f;
    const float stepUp = (m_grounded && sideways && motion.y <= 0) ? stepOffset : 0;
    MoveState attempt = s;
    MoveOnce(attempt, motion, 0);
    if (stepUp > 0 && attempt.blockedSide) {
        MoveState climb = s;
        MoveOnce(climb, motion, stepUp);
        if (!climb.undoStep && Across(climb.pos - start) > Across(attempt.pos - start) + 1e-4f)
            attempt = std::move(climb);
    }
    t.SetPosition(attempt.pos - center());
    world->impl().SyncStandalonePose(*this, true);
    m_flags = attempt.flags;
    m_grounded = HasFlag(m_flags, CollisionFlags::Below);
    const float dt = engine().time().deltaTime;
    m_velocity = dt > 0 ? (attempt.pos - start) / dt : Vector3{};
    // After the move, so a handler may change the world (push a body, disable a collider).
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject().components())
        receivers.emplace_back(c.get());
    for (ControllerColliderHit& hit : attempt.hits) {
        hit.controller = this;
        for (const Ref<Component>& r : receivers) {
            if (r)
                r->OnControllerColliderHit(hit);
        }
    }
    return m_flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    const float dt = engine().time().deltaTime;
    const Vector3 g =
        binding().world != nullptr ? binding().world->gravity() : Vector3{0, -9.81f, 0};
    Move(Vector3{speed.x, 0, speed.z} * dt + g * dt * dt);
    return m_grounded;
}

void CharacterController::Recover(MoveState& s) const {
    // Something moved into the capsule (or it was placed inside): push out, deepest first.
    for (int i = 0; i < 4; ++i) {
        s.self->setWorldTransform(ToBt(s.pos, Quaternion::Identity()));
        Penetration p;
        p.self = s.self;
        p.matrix = &s.world->matrix;
        p.layer = s.layer;
        s.world->world.contactTest(s.self, p);
        if (p.depth < 1e-4f)
            break;
        s.pos += p.push * 1.01f;
    }
}

void CharacterController::MoveOnce(MoveState& s, Vector3 motion, float stepUp) const {
    const float up = std::max(motion.y, 0.0f);
    const float down = std::max(-motion.y, 0.0f);
    PassUp(s, up + stepUp, up);
    PassSide(s, Vector3{motion.x, 0, motion.z});
    PassDown(s, down + s.stepped, motion.y <= 0);
}

void CharacterController::PassUp(MoveState& s, float distance, float requestedUp) const {
    if (distance <= 0)
        return;
    SweepHit h;
    float travel = distance;
    if (s.Sweep(Vector3::Up() * distance, h)) {
        travel = std::max(0.0f, h.distance - skinWidth);
        if (requestedUp > 0) {
            s.flags |= CollisionFlags::Above;
            s.Record(h, Vector3::Up(), distance - travel);
        }
    }
    s.pos.y += travel;
    s.stepped = std::max(0.0f, travel - requestedUp);
}

void CharacterController::PassSide(MoveState& s, Vector3 motion) const {
    Vector3 remaining = motion;
    for (int i = 0; i < 4 && remaining.sqrMagnitude() > 1e-12f; ++i) {
        SweepHit h;
        if (!s.Sweep(remaining, h)) {
            s.pos += remaining;
            return;
        }
        const float len = remaining.magnitude();
        const Vector3 dir = remaining / len;
        const float travel = std::max(0.0f, h.distance - skinWidth);
        s.pos += dir * travel;
        s.Record(h, dir, len - travel);
        const Vector3 leftover = dir * (len - travel);
        if (IsWalkable(h.normal)) {
            remaining = Vector3::ProjectOnPlane(leftover, h.normal);  // up the slope
            continue;
        }
        s.flags |= h.normal.y < -0.7f ? CollisionFlags::Above : CollisionFlags::Sides;
        s.blockedSide = true;
        // A wall takes away the push into it, never lifts: slide on the horizontal plane.
        const Vector3 wall = Vector3{h.normal.x, 0, h.normal.z}.normalized();
        remaining = leftover - wall * Vector3::Dot(leftover, wall);
        remaining.y = std::min(remaining.y, 0.0f);
        if (Vector3::Dot(remaining, motion) <= 0)
            return;  // never slide backwards
    }
}

void CharacterController::PassDown(MoveState& s, float distance, bool probe) const {
    const float reach = distance + (probe ? skinWidth + kProbeExtra : 0);
    if (reach <= 1e-6f)
        return;
    SweepHit h;
    if (!s.SweepDown(reach, h)) {
        s.pos.y -= distance;
        return;
    }
    const float travel = std::min(distance, std::max(0.0f, h.distance - skinWidth));
    const Vector3 support = s.SupportNormal(h, IsWalkable(h.normal));
    if (!IsWalkable(support) && s.stepped > 0) {
        s.undoStep = true;  // the step ended on something too steep to stand on
        return;
    }
    s.pos.y -= travel;
    s.Record(h, Vector3::Down(), distance - travel);
    if (IsWalkable(support)) {
        s.flags |= CollisionFlags::Below;
        return;
    }
    s.flags |= CollisionFlags::Sides;
    // Too steep to stand on: slide the rest of the fall along it.
    const Vector3 slide = Vector3::ProjectOnPlane(Vector3::Down() * (distance - travel), h.normal);
    SweepHit h2;
    if (!s.Sweep(slide, h2)) {
        s.pos += slide;
    } else {
        s.pos += slide.normalized() * std::max(0.0f, h2.distance - skinWidth);
    }
}

void CharacterController::SetHeight(float value) {
    m_height = value;
    ShapeChanged();
}

void CharacterController::SetRadius(float value) {
    m_radius = value;
    ShapeChanged();
}

void CharacterController::BuildShape(ShapeData& out, Vector3) const {
    const float r = std::max(m_radius, 1e-3f);
    out.shape = std::make_unique<btCapsuleShape>(r, std::max(m_height - 2 * r, 0.0f));
}

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
    t.Property("center", &CharacterController::SetCenter)
        .Property("height", &CharacterController::SetHeight, NotNegative{}, kNotNegative)
        .Property("radius", &CharacterController::SetRadius, NotNegative{}, kNotNegative)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("skinWidth", &CharacterController::skinWidth)
        .Field("minMoveDistance", &CharacterController::minMoveDistance);
}

}  // namespace platform
