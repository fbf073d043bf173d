#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector3.h"

namespace platform {

class NavigationWorld;

// Moves its object along the navigation mesh toward a destination, steering around other
// agents (DetourCrowd). It joins the crowd when enabled on an active object and when a mesh
// is built, and leaves it when disabled. The crowd moves every frame after Update, by the
// frame's game time.
class NavMeshAgent : public Behaviour {
public:
    // Starts a path to the mesh point nearest `target` (within 2 m, or 4 m across when
    // nothing is nearer). Returns false when the agent is not on a mesh or nothing of the
    // mesh is near the target.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return m_destination; }
    // A stopped agent brakes and keeps its path; clearing the flag resumes it.
    bool isStopped() const { return m_stopped; }
    void SetIsStopped(bool value);
    // Drops the path.
    void ResetPath();
    // Moves the agent to the mesh point nearest `position` at once. False when none is near.
    bool Warp(Vector3 position);

    // Where the simulation has the agent, world metres (the transform follows when
    // updatePosition is set).
    Vector3 nextPosition() const;
    Vector3 velocity() const;
    // Length of the path still to walk, metres; infinity when there is no path.
    float remainingDistance() const;
    bool hasPath() const;
    // The path is still being searched.
    bool pathPending() const;
    // Whether the agent has joined a crowd on a mesh.
    bool isOnNavMesh() const { return m_crowdIndex >= 0; }

    // m/s. [Limit: >= 0]
    float speed() const { return m_speed; }
    void SetSpeed(float value);
    // Turning speed in degrees per second (updateRotation). [Limit: >= 0]
    float angularSpeed = 120;
    // m/s^2. [Limit: > 0]
    float acceleration() const { return m_acceleration; }
    void SetAcceleration(float value);
    // The agent stops this far from the destination, metres. [Limit: >= 0]
    float stoppingDistance = 0;
    // Agent size for avoidance, metres. [Limit: > 0]
    float radius = 0.4f;
    float height = 1.8f;
    // Steers around other agents (the crowd's avoidance sampling and separation); off, it
    // follows its path and may pass through them. Read when the agent joins the crowd.
    bool avoidance = true;
    bool updatePosition = true;
    bool updateRotation = true;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<NavMeshAgent>& t);

    // --- for the navigation world ----------------------------------------------------------
    int crowdIndex() const { return m_crowdIndex; }
    void SetCrowdIndex(int index) { m_crowdIndex = index; }
    // Called after each crowd update: stops at the destination, moves the transform.
    void AfterCrowdUpdate(float dt);
    bool wantsPath() const { return m_hasDestination; }

private:
    void PushParams();
    NavigationWorld* m_world = nullptr;
    int m_crowdIndex = -1;
    Vector3 m_destination;
    bool m_hasDestination = false;
    bool m_stopped = false;
    bool m_arrived = false;
    float m_speed = 3.5f;
    float m_acceleration = 8;
};

}  // namespace platform
