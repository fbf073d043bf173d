#pragma once

// The Bullet side of the physics world, shared by the physics components' sources. Never
// included from a public header.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"
#include "platform/physics/detail/BulletConvert.h"

namespace platform {

class CharacterJoint;
class Collider;
class Component;
class Engine;
class GameObject;
class PhysicsWorld;
class Rigidbody;
class Scene;

enum class MotionKind { Static, Kinematic, Dynamic };

// What a Bullet collision object stands for; its user pointer.
struct ObjectTag {
    Collider* collider = nullptr;  // a collider's own object; nullptr for a body's compound
    Rigidbody* body = nullptr;     // the body (compound), or the body a trigger belongs to
    MotionKind motion = MotionKind::Static;
    bool trigger = false;
    int layer = 0;
};

// A built shape and the storage it points into.
struct ShapeData {
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
};

struct ColliderBinding {
    PhysicsWorld* world = nullptr;  // set while the collider is registered
    ShapeData shape;
    bool shapeBuilt = false;
    Vector3 builtScale;
    std::unique_ptr<btCollisionObject> object;  // standalone colliders only
    ObjectTag tag;
    Rigidbody* body = nullptr;  // the body it belongs to (compound part or trigger owner)
    bool inCompound = false;
    bool inWorld = false;
    bool solid = false;    // a part of its body's compound (set by ResolveCollider)
    bool upright = false;  // a character capsule: never turns with its transform
    Vector3 lastPos;
    Quaternion lastRot;
    size_t slot = 0;  // its index in PhysicsWorldImpl::colliders while registered
};

struct BodyBinding {
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motionState;
    std::unique_ptr<btRigidBody> body;
    ObjectTag tag;
    std::vector<Collider*> parts;
    bool inWorld = false;
    bool dirty = true;
    int depth = 0;
    Vector3 writtenPos;
    Quaternion writtenRot;
    bool hasTargetPos = false;
    bool hasTargetRot = false;
    Vector3 targetPos;
    Quaternion targetRot;
    btVector3 preStepVelocity{0, 0, 0};
};

struct JointBinding {
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    btRigidBody* bodyA = nullptr;
    btRigidBody* bodyB = nullptr;
};

// Lets a pair of collision objects meet in the broadphase only when their layers collide and
// the pair can produce something: a dynamic body against anything, or a trigger against
// something that moves. Static and kinematic objects never meet each other.
struct LayerPairFilter : btOverlapFilterCallback {
    const std::array<uint32_t, 32>* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// One side of a touching pair as it was when the pair was last seen, so the Exit reaches
// the objects that heard the Enter even after the collider has left its body.
struct ContactSide {
    Ref<Collider> collider;
    Ref<Rigidbody> body;         // the body it was a part of, or empty
    Ref<GameObject> bodyObject;  // that body's object when it is not the collider's own
    Vector3 velocity;            // just before the step, in m/s
    // The receivers that were sent the Enter (or a Stay): only they are owed the Exit.
    std::vector<Ref<Component>> heard;
};

// Touching pairs between steps, keyed by the colliders' serials.
struct ContactPair {
    ContactSide a;  // the lower serial
    ContactSide b;
    bool trigger = false;
    std::vector<ContactPoint> points;  // seen from a
};
using PairKey = std::pair<uint64_t, uint64_t>;
using PairMap = std::map<PairKey, ContactPair>;

struct PhysicsWorldImpl {
    explicit PhysicsWorldImpl(Engine& e);
    PhysicsWorld* owner = nullptr;
    ~PhysicsWorldImpl();

    Engine& engine;
    // Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, 4.4 MB
    // written through when the world is made; a level touches a few hundred pairs, and a pool
    // that runs out takes its further entries from the heap.
    static constexpr int kCollisionPoolSize = 512;
    static btDefaultCollisionConstructionInfo CollisionPools();
    btDefaultCollisionConfiguration config{CollisionPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerPairFilter filter;
    std::array<uint32_t, 32> matrix;

    // Registered, by serial. A collider that leaves leaves a null slot (found through its
    // binding's slot, so removing one is O(1)); the holes are closed once, at the next Sync or
    // registration, so unloading n colliders costs O(n), not O(n^2).
    std::vector<Collider*> colliders;
    size_t colliderHoles = 0;
    void CloseColliderHoles();
    std::vector<Rigidbody*> bodies;  // registered, parents before children
    std::vector<CharacterJoint*> joints;
    bool dirty = false;
    int64_t bodyBuilds = 0;
    PairMap pairs;
    // The scene being torn down: its objects are leaving and hear no more notifications.
    const Scene* unloading = nullptr;

    btSphereShape probeShape{1};
    btCollisionObject probe;

    // Registration (component OnEnable/OnDisable).
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void AddJoint(CharacterJoint& j);
    void RemoveJoint(CharacterJoint& j);
    // A collider's shape or trigger flag changed.
    void RebuildCollider(Collider& c);

    // Structure and poses.
    void Sync();
    void SyncTransforms();
    void ResolveCollider(Collider& c);
    void DetachCollider(Collider& c);
    void BuildStandalone(Collider& c);
    void BuildBody(Rigidbody& b);
    void UnlinkBody(Rigidbody& b);
    void BuildJoint(CharacterJoint& j);
    void DropJointsOf(btRigidBody* body);
    void EnsureShape(Collider& c);
    void SyncStandalonePose(Collider& c, bool force);
    void PreStep();
    void PostStep();

    // Contacts.
    PairMap CollectPairs() const;
    void Notify(PairMap current);
    // Forget the pairs of a collider leaving the world; the other side (and its own body's
    // object, when that is another object) hears the Exit.
    void DropPairsOf(const Collider& c);
    // Forget the pairs of a body's parts as the body leaves; both sides hear the Exit, and
    // parts that stay in the world enter again as what they have become.
    void DropPairsOfBody(const Rigidbody& b);
    // Sends the Exit of dropped pairs to the receivers that heard their Enter, except to those
    // on the object of `leaving` (may be nullptr).
    void SendExits(const std::vector<ContactPair>& dropped, const Collider* leaving);

    // Helpers.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    static Collider* ColliderOf(const btCollisionObjectWrapper* wrapper);
    static Rigidbody* BodyOf(const btCollisionObject* object);
    // The Bullet object a query leaves out for `c`: its own object, or its body's when it is
    // a part of a Rigidbody (so every part of that body); nullptr when it is in no world.
    static const btCollisionObject* ObjectOf(const Collider* c);
    bool LayersCollide(int a, int b) const { return (matrix[a] >> b) & 1u; }
    bool HitsTriggers(int qti) const;
    void ApplyGroup(btCollisionObject& object, int layer);
};

// World pose of a collider's shape: its transform's pose with the centre and shape rotation.
void ShapePose(const Collider& c, Vector3& position, Quaternion& rotation);

}  // namespace platform
