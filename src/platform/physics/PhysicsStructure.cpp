// How colliders, bodies and joints become Bullet objects, and how poses flow between the
// engine's transforms and Bullet around a step.

#include <algorithm>
#include <cmath>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace platform {

using bt::FromBt;
using bt::ToBt;

namespace {

constexpr float kPoseEpsilon = 1e-5f;

// Squared distance is compared with the squared epsilon, which saves a root. The absolute value of
// the dot product matters because q and -q are the same rotation.
bool SamePose(Vector3 p0, Quaternion q0, Vector3 p1, Quaternion q1) {
    return (p0 - p1).sqrMagnitude() < kPoseEpsilon * kPoseEpsilon &&
           std::fabs(Quaternion::Dot(q0, q1)) > 1 - 1e-7f;
}

// A root object has depth 0 and its grandchild 2.
int DepthOf(const GameObject& o) {
    int depth = 0;
    for (const GameObject* p = o.parentObject(); p != nullptr; p = p->parentObject())
        ++depth;
    return depth;
}

// The nearest registered body on the collider's object or above it.
Rigidbody* OwningBody(const Collider& c) {
    for (const GameObject* o = &c.gameObject(); o != nullptr; o = o->parentObject()) {
        Rigidbody* rb = o->GetComponent<Rigidbody>();
        // RemoveBody clears world, so from then on the body's former colliders resolve to the next
        // registered body above, or to none.
        if (rb != nullptr && rb->binding().world != nullptr)
            return rb;
    }
    return nullptr;
}

}  // namespace

// --- registration ---------------------------------------------------------------------------

void PhysicsWorldImpl::AddCollider(Collider& c) {
    ColliderBinding& b = c.binding();
    b.world = owner;
    b.upright = dynamic_cast<CharacterController*>(&c) != nullptr;
    // Holes are null entries and the search below calls serial() on the entries it visits, so they
    // must be closed first.
    CloseColliderHoles();
    auto at = std::lower_bound(colliders.begin(), colliders.end(), &c,
                               [](Collider* x, Collider* y) { return x->serial() < y->serial(); });
    // New colliders have the highest serials, so this is nearly always an append.
    at = colliders.insert(at, &c);
    // RemoveCollider finds its entry by slot, so slot must equal the index; everything from the
    // insertion point on has moved by one.
    for (auto it = at; it != colliders.end(); ++it)
        (*it)->binding().slot = static_cast<size_t>(it - colliders.begin());
    dirty = true;
}

void PhysicsWorldImpl::CloseColliderHoles() {
    if (colliderHoles == 0)
        return;
    // std::remove keeps the order of the survivors, so the list stays sorted by serial, as the
    // search in AddCollider requires.
    colliders.erase(std::remove(colliders.begin(), colliders.end(), nullptr), colliders.end());
    for (size_t i = 0; i < colliders.size(); ++i)
        colliders[i]->binding().slot = i;
    colliderHoles = 0;
}

void PhysicsWorldImpl::RemoveCollider(Collider& c) {
    // Must run while binding().body is still set, since DetachCollider uses it to unlink the
    // compound that holds this shape.
    DetachCollider(c);
    const size_t slot = c.binding().slot;
    VANTAGE_ASSERT(slot < colliders.size() && colliders[slot] == &c,
                   "a collider leaves a world it is not registered with");
    // A hole instead of an erase keeps the other slots valid and avoids shifting the list. Loops
    // that may run before the next CloseColliderHoles have to test for null.
    colliders[slot] = nullptr;
    ++colliderHoles;
    c.binding().body = nullptr;
    c.binding().world = nullptr;
    dirty = true;
    // Last: an Exit handler may change the world, so it must find this collider gone.
    DropPairsOf(c);
}

void PhysicsWorldImpl::RebuildCollider(Collider& c) {
    // Takes the old shape out of use at once; the new one is built by EnsureShape during the next
    // Sync, so several changes in a row cost one build.
    DetachCollider(c);
    c.binding().shapeBuilt = false;
    dirty = true;
}

void PhysicsWorldImpl::AddBody(Rigidbody& b) {
    BodyBinding& bb = b.binding();
    bb.world = owner;
    // This only registers the body; the Bullet object appears when the next Sync finds the flag
    // and calls BuildBody.
    bb.dirty = true;
    bodies.push_back(&b);
    dirty = true;
}

void PhysicsWorldImpl::RemoveBody(Rigidbody& b) {
    BodyBinding& bb = b.binding();
    UnlinkBody(b);
    // A constraint refers to the btRigidBody directly, so it must be gone before the body is
    // destroyed below.
    if (bb.body)
        DropJointsOf(bb.body.get());
    for (Collider* c : colliders) {
        // Covers triggers that follow the body as well as its compound parts, so that no binding
        // keeps a pointer to it.
        if (c != nullptr && c->binding().body == &b) {
            DetachCollider(*c);
            c->binding().body = nullptr;
        }
    }
    bodies.erase(std::remove(bodies.begin(), bodies.end(), &b), bodies.end());
    // The Bullet body points to its motion state, so it is destroyed first.
    bb.body.reset();
    bb.motionState.reset();
    bb.world = nullptr;
    dirty = true;
    DropPairsOfBody(b);
}

void PhysicsWorldImpl::AddJoint(CharacterJoint& j) {
    j.binding().world = owner;
    joints.push_back(&j);
    dirty = true;
}

void PhysicsWorldImpl::RemoveJoint(CharacterJoint& j) {
    JointBinding& jb = j.binding();
    // There is no constraint while the joint waits for its bodies or after DropJointsOf has taken
    // it away.
    if (jb.constraint)
        world.removeConstraint(jb.constraint.get());
    jb.constraint.reset();
    jb.world = nullptr;
    joints.erase(std::remove(joints.begin(), joints.end(), &j), joints.end());
}

// --- structure ------------------------------------------------------------------------------

void PhysicsWorldImpl::Sync() {
    if (!dirty)
        return;
    // The order of the passes matters: colliders build their shapes and mark bodies dirty, bodies
    // then collect those shapes, and joints need both bodies already in the world. Closing the
    // holes first lets the loop below dereference each entry.
    CloseColliderHoles();
    for (Collider* c : colliders)
        ResolveCollider(*c);
    // Parents come before children, which PostStep relies on; the stable sort keeps the existing
    // order among bodies of equal depth.
    std::stable_sort(bodies.begin(), bodies.end(), [](Rigidbody* x, Rigidbody* y) {
        return DepthOf(x->gameObject()) < DepthOf(y->gameObject());
    });
    for (Rigidbody* b : bodies) {
        if (b->binding().dirty)
            BuildBody(*b);
    }
    for (CharacterJoint* j : joints) {
        // BuildJoint may return without a constraint when a body is not ready, so the joint is
        // tried again in the next Sync that has work.
        if (!j->binding().constraint)
            BuildJoint(*j);
    }
    // Last: building a body unlinks it first, which marks the world changed again; the world
    // is in step now, and the next query must not walk every collider once more.
    dirty = false;
}

void PhysicsWorldImpl::EnsureShape(Collider& c) {
    ColliderBinding& b = c.binding();
    const Vector3 scale = c.transform().lossyScale();
    // The limit applies to the squared difference, so a scale change shorter than 1e-5 keeps the
    // shape.
    if (b.shapeBuilt && (scale - b.builtScale).sqrMagnitude() < 1e-10f)
        return;
    // The Bullet object or compound holds a raw pointer to the old shape, so it must let go before
    // ShapeData is replaced.
    DetachCollider(c);
    b.shape = ShapeData{};
    c.BuildShape(b.shape, scale);
    if (b.shape.shape)
        b.shape.shape->setUserPointer(&c);
    b.builtScale = scale;
    // Set even if BuildShape produced no shape, so that an empty collider is not built anew in
    // each Sync.
    b.shapeBuilt = true;
}

// Chooses between two homes for a collider: solid ones become parts of their body's compound,
// while triggers, upright colliders and those without a usable body get a collision object of
// their own.
void PhysicsWorldImpl::ResolveCollider(Collider& c) {
    ColliderBinding& b = c.binding();
    EnsureShape(c);
    if (!b.shape.shape)
        return;
    Rigidbody* owning = OwningBody(c);
    bool solid = owning != nullptr && !c.isTrigger() && !b.upright;
    if (solid && dynamic_cast<MeshCollider*>(&c) != nullptr && !owning->isKinematic()) {
        engine.log().Warning("MeshCollider on '" + c.gameObject().name() +
                             "': a dynamic Rigidbody cannot use a triangle mesh; kept static");
        solid = false;
    }
    if (b.body != owning || b.solid != solid) {
        // Must come before the new owner is stored, because it unlinks the compound of the old
        // one.
        DetachCollider(c);
        b.body = owning;
        b.solid = solid;
    }
    if (solid) {
        // Only marks the body. Sync builds bodies after all colliders are resolved, so ten new
        // parts cost one rebuild.
        if (!b.inCompound)
            owning->binding().dirty = true;
    } else if (!b.inWorld) {
        BuildStandalone(c);
    }
}

void PhysicsWorldImpl::DetachCollider(Collider& c) {
    ColliderBinding& b = c.binding();
    if (b.inWorld) {
        world.removeCollisionObject(b.object.get());
        b.inWorld = false;
    }
    // The compound is emptied as a whole even if one part leaves; the body is marked dirty and the
    // remaining parts are added again by BuildBody.
    if (b.inCompound && b.body != nullptr)
        UnlinkBody(*b.body);
    b.inCompound = false;
    dirty = true;
}

void PhysicsWorldImpl::BuildStandalone(Collider& c) {
    ColliderBinding& b = c.binding();
    if (!b.object)
        b.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *b.object;
    o.setCollisionShape(b.shape.shape.get());
    // Upright colliders and triggers on a body change pose while the world runs, so they are
    // kinematic to Bullet; the rest are static.
    const bool moving = b.upright || (c.isTrigger() && b.body != nullptr);
    int flags =
        moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Bullet skips a pair when both objects are inactive, so a trigger that stays awake keeps
    // detecting a body asleep inside it.
    o.forceActivationState(moving || c.isTrigger() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    if (const auto& m = c.sharedMaterial) {
        o.setFriction(m->dynamicFriction);
        o.setRestitution(m->bounciness);
    }
    b.tag = ObjectTag{&c, b.body, moving ? MotionKind::Kinematic : MotionKind::Static,
                      c.isTrigger(), c.gameObject().layer()};
    o.setUserPointer(&b.tag);
    // Forced, because a pose equal to the last one would otherwise be skipped. It precedes
    // addCollisionObject so that the first bounding box is computed at the right place.
    SyncStandalonePose(c, true);
    // Layer 3 gives group 8; the mask of -1 has all bits set, so this object's mask rules out no
    // group.
    world.addCollisionObject(&o, static_cast<int>(1u << b.tag.layer), -1);
    b.inWorld = true;
}

void PhysicsWorldImpl::UnlinkBody(Rigidbody& rb) {
    BodyBinding& bb = rb.binding();
    if (bb.inWorld) {
        world.removeRigidBody(bb.body.get());
        bb.inWorld = false;
    }
    if (bb.compound) {
        // Removing from the end spares Bullet from moving another child into the gap.
        while (bb.compound->getNumChildShapes() > 0) {
            bb.compound->removeChildShapeByIndex(bb.compound->getNumChildShapes() - 1);
        }
    }
    for (Collider* c : bb.parts)
        c->binding().inCompound = false;
    bb.parts.clear();
    bb.dirty = true;
    dirty = true;
}

void PhysicsWorldImpl::BuildBody(Rigidbody& rb) {
    ++bodyBuilds;
    BodyBinding& bb = rb.binding();
    // addRigidBody sorts a body by its static and kinematic flags and applies world gravity, so a
    // changed body has to leave the world and be added again.
    UnlinkBody(rb);
    if (!bb.compound)
        bb.compound = std::make_unique<btCompoundShape>(true);
    const Transform& t = rb.transform();
    const btTransform pose = ToBt(t.position(), t.rotation());
    const btTransform inverse = pose.inverse();
    for (Collider* c : colliders) {
        if (c == nullptr)
            continue;
        ColliderBinding& b = c->binding();
        if (b.body != &rb || !b.solid || !b.shape.shape)
            continue;
        Vector3 p;
        Quaternion q;
        ShapePose(*c, p, q);
        // The child pose is relative to the body: unrotated, a body at x = 5 and a part at x = 7
        // give a child at x = 2. parts grows in step with the children, so both use the same
        // index.
        bb.compound->addChildShape(inverse * ToBt(p, q), b.shape.shape.get());
        b.inCompound = true;
        bb.parts.push_back(c);
    }
    const bool kinematic = rb.isKinematic();
    // Bullet reads mass 0 as immovable, so a dynamic body gets at least 1e-4.
    const float mass = kinematic ? 0.0f : std::max(rb.mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    // Without parts the inertia stays zero, which Bullet takes as a body that torque cannot turn.
    if (!kinematic && bb.compound->getNumChildShapes() > 0) {
        bb.compound->calculateLocalInertia(mass, inertia);
    }
    if (!bb.body) {
        bb.motionState = std::make_unique<btDefaultMotionState>(pose);
        btRigidBody::btRigidBodyConstructionInfo info(mass, bb.motionState.get(), bb.compound.get(),
                                                      inertia);
        bb.body = std::make_unique<btRigidBody>(info);
    } else {
        // Reusing the Bullet body keeps its velocities and its address, which joint constraints
        // refer to, across a rebuild.
        bb.body->setCollisionShape(bb.compound.get());
        bb.body->setMassProps(mass, inertia);
        bb.body->updateInertiaTensor();
    }
    btRigidBody& body = *bb.body;
    body.setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between interpolation pose and
    // current pose, so both must agree with the motion state or the rebuild would look like
    // movement.
    body.setInterpolationWorldTransform(pose);
    bb.motionState->setWorldTransform(pose);
    // Mass 0 makes Bullet set the static flag, which has to go because a kinematic body moves.
    // Clearing both flags also serves a body that has just become dynamic.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    if (kinematic) {
        // A kinematic body must not fall asleep, or its moves would no longer be followed.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
        // Undoes only the kinematic setting; a dynamic body that was asleep stays asleep.
        body.forceActivationState(ACTIVE_TAG);
    }
    body.setFlags(rb.useGravity() ? (body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY)
                                  : (body.getFlags() | BT_DISABLE_WORLD_GRAVITY));
    // The flag keeps the world from applying its gravity but does not clear a value from an
    // earlier build.
    if (!rb.useGravity())
        body.setGravity(btVector3(0, 0, 0));
    // Game drag is a rate per second; Bullet's damping is the fraction lost per second.
    body.setDamping(1 - std::exp(-rb.drag()), 1 - std::exp(-rb.angularDrag()));
    // Bits 2, 4 and 8 lock movement along x, y and z, and 16, 32 and 64 lock rotation about them.
    // A value of 80 (16 + 64) gives the angular factor (0, 1, 0), so the body turns about y only.
    const int cons = static_cast<int>(rb.constraints());
    body.setLinearFactor(btVector3((cons & 2) ? 0 : 1, (cons & 4) ? 0 : 1, (cons & 8) ? 0 : 1));
    body.setAngularFactor(btVector3((cons & 16) ? 0 : 1, (cons & 32) ? 0 : 1, (cons & 64) ? 0 : 1));
    // A Bullet body has one friction and one restitution, so the first part speaks for the whole
    // compound; parts follow the serial order of colliders.
    if (!bb.parts.empty()) {
        if (const auto& m = bb.parts.front()->sharedMaterial) {
            body.setFriction(m->dynamicFriction);
            body.setRestitution(m->bounciness);
        }
    }
    // The null collider tells queries that this object is a compound and that the part must be
    // looked up.
    bb.tag = ObjectTag{nullptr, &rb, kinematic ? MotionKind::Kinematic : MotionKind::Dynamic, false,
                       rb.gameObject().layer()};
    body.setUserPointer(&bb.tag);
    world.addRigidBody(&body, static_cast<int>(1u << bb.tag.layer), -1);
    if (!rb.useGravity())
        body.setGravity(btVector3(0, 0, 0));
    bb.inWorld = true;
    bb.dirty = false;
    bb.depth = DepthOf(rb.gameObject());
    // Recorded so that the next PreStep does not take this pose for a teleport.
    bb.writtenPos = t.position();
    bb.writtenRot = t.rotation();
    // Trigger parts follow the body; their tags name it so notifications reach it.
    for (Collider* c : colliders) {
        if (c != nullptr && c->binding().body == &rb && c->binding().inWorld)
            c->binding().tag.body = &rb;
    }
}

void PhysicsWorldImpl::BuildJoint(CharacterJoint& j) {
    JointBinding& jb = j.binding();
    Rigidbody* own = j.GetComponent<Rigidbody>();
    Rigidbody* other = j.connectedBody.get();
    if (own == nullptr || !own->binding().body || !own->binding().inWorld)
        return;
    // A null other means the joint is fixed to the world, whereas one that is set but not built
    // yet makes the joint wait.
    if (other != nullptr && (!other->binding().body || !other->binding().inWorld))
        return;
    btRigidBody& a = *own->binding().body;
    // A near-zero axis gives no direction to rotate to, so the joint falls back to X.
    const Vector3 axis = j.axis.sqrMagnitude() > 1e-8f ? j.axis : Vector3::Right();
    // The cone-twist frame twists about its X axis.
    const btTransform frameA = ToBt(j.anchor, Quaternion::FromToRotation(Vector3::Right(), axis));
    // The constraint has one symmetric twist limit, so the larger magnitude serves both sides:
    // limits of -20 and 70 allow -70 to 70 degrees.
    const float twist = std::max(std::fabs(j.lowTwistLimit), std::fabs(j.highTwistLimit));
    std::unique_ptr<btConeTwistConstraint> cone;
    if (other != nullptr) {
        btRigidBody& b = *other->binding().body;
        // Carries the joint frame from a through world space into b, so both frames coincide in
        // the current pose and the joint starts without error.
        const btTransform frameB = b.getWorldTransform().inverse() * a.getWorldTransform() * frameA;
        cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
        jb.bodyB = &b;
    } else {
        cone = std::make_unique<btConeTwistConstraint>(a, frameA);
        jb.bodyB = nullptr;
    }
    cone->setLimit(j.swing1Limit * Mathf::Deg2Rad, j.swing2Limit * Mathf::Deg2Rad,
                   twist * Mathf::Deg2Rad);
    jb.bodyA = &a;
    // The true turns off collisions between the two linked bodies.
    world.addConstraint(cone.get(), true);
    // The binding owns the constraint while the world keeps a raw pointer, so removeConstraint
    // must come before each reset.
    jb.constraint = std::move(cone);
}

void PhysicsWorldImpl::DropJointsOf(btRigidBody* body) {
    for (CharacterJoint* j : joints) {
        JointBinding& jb = j->binding();
        // bodyA and bodyB are not cleared along with the constraint, so they mean something only
        // while it exists.
        if (jb.constraint && (jb.bodyA == body || jb.bodyB == body)) {
            world.removeConstraint(jb.constraint.get());
            jb.constraint.reset();
            dirty = true;
        }
    }
}

// --- poses ----------------------------------------------------------------------------------

void PhysicsWorldImpl::SyncStandalonePose(Collider& c, bool force) {
    ColliderBinding& b = c.binding();
    Vector3 p;
    Quaternion q;
    ShapePose(c, p, q);
    // An unmoved collider skips the bounding-box update, which would otherwise be paid on each
    // pass.
    if (!force && SamePose(p, q, b.lastPos, b.lastRot))
        return;
    b.lastPos = p;
    b.lastRot = q;
    b.object->setWorldTransform(ToBt(p, q));
    b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
    // The broadphase searches by bounding box, so without this a moved collider would still be
    // looked for at its old place.
    if (b.inWorld)
        world.updateSingleAabb(b.object.get());
}

void PhysicsWorldImpl::SyncTransforms() {
    for (Collider* c : colliders) {
        if (c == nullptr)
            continue;
        ColliderBinding& b = c->binding();
        if (!b.inWorld)
            continue;
        SyncStandalonePose(*c, false);
        const int layer = c->gameObject().layer();
        // The tag holds the layer from the last build, so a changed layer shows up here without a
        // rebuild.
        if (layer != b.tag.layer)
            ApplyGroup(*b.object, layer);
    }
    for (Rigidbody* rb : bodies) {
        BodyBinding& bb = rb->binding();
        if (!bb.inWorld)
            continue;
        const int layer = rb->gameObject().layer();
        if (layer != bb.tag.layer)
            ApplyGroup(*bb.body, layer);
    }
}

void PhysicsWorldImpl::PreStep() {
    for (Rigidbody* rb : bodies) {
        BodyBinding& bb = rb->binding();
        if (!bb.inWorld)
            continue;
        btRigidBody& body = *bb.body;
        // The step overwrites the velocity through contacts, so the value from before them is
        // kept.
        bb.preStepVelocity = body.getLinearVelocity();
        const Transform& t = rb->transform();
        Vector3 p = t.position();
        Quaternion q = t.rotation();
        if (rb->isKinematic()) {
            // Position and rotation targets are independent; whichever is missing comes from the
            // transform.
            if (bb.hasTargetPos)
                p = bb.targetPos;
            if (bb.hasTargetRot)
                q = bb.targetRot;
            // Bullet reads a kinematic body's pose from its motion state and derives its
            // velocity from the change, so pushed bodies get a proper shove.
            bb.motionState->setWorldTransform(ToBt(p, q));
        } else if (!SamePose(p, q, bb.writtenPos, bb.writtenRot)) {
            // Someone moved the transform of a simulated body: teleport it.
            body.setWorldTransform(ToBt(p, q));
            // All of Bullet's copies of the pose must jump together, or interpolation would mix
            // the old place with the new.
            body.setInterpolationWorldTransform(body.getWorldTransform());
            bb.motionState->setWorldTransform(body.getWorldTransform());
            // A sleeping body would otherwise stay put in mid-air, and PostStep skips inactive
            // bodies.
            body.activate(true);
        }
    }
}

void PhysicsWorldImpl::PostStep() {
    // Sync sorted bodies by depth, so a parent is written before its children; the other way
    // round, moving the parent would carry off a child that was already placed.
    for (Rigidbody* rb : bodies) {
        BodyBinding& bb = rb->binding();
        if (!bb.inWorld)
            continue;
        Transform& t = rb->transform();
        if (rb->isKinematic()) {
            if (bb.hasTargetPos || bb.hasTargetRot) {
                t.SetPositionAndRotation(bb.hasTargetPos ? bb.targetPos : t.position(),
                                         bb.hasTargetRot ? bb.targetRot : t.rotation());
            }
            // A target lasts for one step and must be set again for the next.
            bb.hasTargetPos = bb.hasTargetRot = false;
            continue;
        }
        // A sleeping body has not moved, so its transform is left alone.
        if (!bb.body->isActive())
            continue;
        const btTransform& pose = bb.body->getWorldTransform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Read back from the transform rather than from Bullet, so that rounding in the conversion
        // is not mistaken for an outside move in the next PreStep.
        bb.writtenPos = t.position();
        bb.writtenRot = t.rotation();
    }
}

}  // namespace platform
