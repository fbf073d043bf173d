#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector3.h"

// A vehicle driving a loop of waypoints, each waypoint an object with a trigger volume.
//
// Every frame it turns toward its current waypoint (a spherical interpolation by frame time x
// rotationDamping of the way) and gains accel x accel of speed, up to speedLimit - a gain per
// frame, not per second, so with the defaults it reaches 10 after 16 frames - then moves along
// its own forward axis by frame time x speed. Being in the trigger volume of its current
// waypoint - entering it, or already inside when the waypoint becomes current, as where the
// volumes of two waypoints overlap - moves it on to the next one (round to the first). Only
// that trigger counts: any other trigger it drives through (a soldier's view volume, a water or
// damage zone, a later waypoint of its loop) leaves its course alone, so it stays on its road.
//
// The vehicle is moved by its transform: give its object a kinematic Rigidbody and solid
// colliders, and rays, blasts and triggers meet it while nothing can block it. It never stands:
// when it gets no nearer to its waypoint for stuckSeconds (circling a point it cannot turn
// into, or a waypoint without a trigger), it gives that waypoint up for the next one and says
// so in the event log ("unstuck", why "no-progress").
//
// Park() takes the driver away: the vehicle rolls to a stop (brakeDeceleration) and stays.
// Halt() stops it dead (a wreck).
//
// Cost a frame: constant (a slerp, a few vector operations); no queries of its own.
class AiS : public platform::Behaviour {
public:
    float accel = 0.8f;     // each frame adds accel x accel to the speed
    float inertia = 0.9f;   // speed factor of one slow-down step (Slow)
    float speedLimit = 10;  // metres per second [Limit: >= 0]
    float minSpeed = 1;     // Slow stops the vehicle at or below this, metres per second
    float stopTime = 1;     // standstill after Slow's stop, seconds
    float currentSpeed = 0;
    float functionState = 0;  // 0 and 1 are the two driving states; both drive
    bool accelState = false;
    bool slowState = false;
    platform::Ref<platform::Transform> waypoint;  // the waypoint steered toward
    float rotationDamping = 6;
    bool smoothRotation = true;
    std::vector<platform::Ref<platform::Transform>> waypoints;
    // [Limit: 0..waypoints - 1; another start is reported and replaced by 0]
    int32_t WPindexPointer = 0;
    // Seconds without getting progressDistance nearer to the waypoint before it is given up.
    // [Limit: > 0]
    float stuckSeconds = 2;
    float progressDistance = 0.5f;  // metres [Limit: > 0]
    // How fast a parked vehicle stops, metres per second per second. [Limit: > 0]
    float brakeDeceleration = 6;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;

    // One slow-down step: speed x inertia, a move; at or below minSpeed the vehicle stops,
    // stands stopTime seconds and drives again (functionState 0). Nothing of the vehicle's own
    // starts it.
    platform::Routine Slow();
    // The driver is gone: no more driving; the vehicle rolls to a stop and stays.
    void Park();
    // Stops at once and for good.
    void Halt();
    bool parked() const { return m_parked; }

    static void Reflect(platform::TypeBuilder<AiS>& t);

private:
    void Accelerate(float dt);
    void Brake(float dt);
    void MoveForward(float dt);
    // Moves on when `volume` is the current waypoint's.
    void Reached(const platform::Collider& volume);
    void NextWaypoint();
    platform::Transform* Current() const;
    void WatchProgress(float dt);

    bool m_parked = false;
    int32_t m_watched = -1;  // the waypoint index the progress watch is on
    float m_best = 0;        // the nearest the vehicle got to it, metres
    float m_waited = 0;      // seconds since it last got progressDistance nearer
};
