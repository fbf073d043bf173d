#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class DebugDraw;
class Engine;
struct PhysicsWorldImpl;

// The physics simulation (Bullet inside) and its queries. One per engine:
// `engine.AddSubsystem<PhysicsWorld>(engine)`; components reach it with
// `engine.GetSubsystem<PhysicsWorld>()`.
//
// Each fixed step (OnFixedStep, after every FixedUpdate): colliders and bodies added or
// changed since the last step are built, moved static colliders and kinematic bodies take
// their transforms' poses, Bullet steps once by the fixed dt, dynamic bodies write their poses
// back, and then - from a list collected after Bullet's step, never from inside it - trigger
// and contact notifications go to the components of each collider's object and of its rigid
// body's object (when that is another object). A collider that is disabled or destroyed while
// touching something sends the Exit notification to the other side at that moment; a
// Rigidbody that leaves sends the Exit of its parts' contacts to both sides (parts that stay
// enter again as static colliders or parts of another body). Objects being deactivated or
// destroyed, and every object of a scene being unloaded (or of an engine shutting down), hear
// nothing more. A handler may change the world: an Enter or Stay is not sent for a pair that
// an earlier handler ended, and an Exit goes only to a side that was sent the Enter.
//
// Queries see colliders added or removed up to the call, but static colliders at the pose of
// the last step (call SyncTransforms after moving one to query it at once). Lengths are in
// metres; a length of Mathf::Infinity (or above 10 km) is cut to 10 km.
//
// Every query takes `ignore`, the caster's own collider (may be nullptr): it and, when it is a
// part of a Rigidbody, every part of that body are left out before Bullet's narrow phase. A
// cast that starts inside its caster's own capsule costs a penetration solve per call
// otherwise (tens of times a plain cast), even though such a hit is never reported.
class PhysicsWorld : public Subsystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // m/s^2, world space. Default (0, -9.81, 0).
    Vector3 gravity() const;
    void SetGravity(Vector3 value);
    // Whether queries report triggers when asked with QueryTriggerInteraction::UseGlobal.
    bool queriesHitTriggers = true;
    // Stops (or restores) collisions and trigger reports between layers a and b (both ways).
    // [Limit: 0..31]. All layer pairs collide by default.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // The nearest collider along the ray, within maxDistance. A collider the ray starts
    // inside is not reported. `direction` need not be unit length [Limit: not zero].
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                 float maxDistance = Mathf::Infinity, uint32_t layerMask = kAllLayers,
                 QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal,
                 const Collider* ignore = nullptr) const;
    // Every collider along the ray, nearest first (equal distances: older collider first).
    std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
        uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal,
        const Collider* ignore = nullptr) const;
    // The first collider between the points, as a ray from start toward end.
    bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, uint32_t layerMask = kAllLayers,
                  QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal,
                  const Collider* ignore = nullptr) const;
    // A sphere of `radius` metres [Limit: > 0] swept from origin along direction. Colliders
    // the sphere overlaps at its start are not reported.
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                    float maxDistance = Mathf::Infinity, uint32_t layerMask = kAllLayers,
                    QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal,
                    const Collider* ignore = nullptr) const;
    // Colliders touching or inside the sphere, each once, in creation order
    // (Collider::serial), so equal scenes give equal lists.
    std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal,
        const Collider* ignore = nullptr) const;
    // Whether OverlapSphere would find anything.
    bool CheckSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                     QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal,
                     const Collider* ignore = nullptr) const;

    // Pushes the poses of moved static colliders and triggers to Bullet now.
    void SyncTransforms();
    // Builds what has been added or changed since the last sync.
    void SyncStructure() const;
    // Runs one simulation step of dt seconds [Limit: > 0] and sends the notifications;
    // OnFixedStep calls it.
    void Simulate(float dt);

    // Colliders (green; triggers yellow), contact points (red) of the last step.
    void DrawDebug(DebugDraw& draw) const;
    // How many times a rigid body has been (re)built from its colliders so far; a body is
    // rebuilt only when its parts change. For tests and profiling.
    int64_t bodyBuilds() const;

    void OnFixedStep(float dt) override;
    void OnSceneUnloading(Scene& scene) override;
    void OnSceneActivated(Scene& scene) override;

    // The Bullet side, for the physics components.
    PhysicsWorldImpl& impl() const { return *m_impl; }

private:
    std::unique_ptr<PhysicsWorldImpl> m_impl;
};

}  // namespace platform
