/*
 * Drives a vehicle from waypoint to waypoint by writing its transform each frame. Update either
 * brakes a parked vehicle or steers, speeds up and moves it, and then lets WatchProgress check
 * that it gets nearer. The trigger callbacks go through Reached, which also moves the index on.
 * WPindexPointer is what both paths share; Update copies its waypoint into the steering target
 * only after moving, so a change is steered toward one Update later.
 */
#include "ai/AiS.h"

#include <algorithm>
#include <string>

#include "ai/SoldierEvents.h"
#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"

void AiS::Start() {
    functionState = 0;
    const auto count = static_cast<int32_t>(waypoints.size());
    // An empty list gives no warning: Current is then null and the vehicle drives straight ahead.
    if (count > 0 && (WPindexPointer < 0 || WPindexPointer >= count)) {
        engine().log().Warning(gameObject().path() + ": AiS: WPindexPointer " +
                               std::to_string(WPindexPointer) + " is not one of its " +
                               std::to_string(count) + " waypoints; it starts at 0");
        WPindexPointer = 0;
    }
}

void AiS::Update() {
    const float dt = engine().time().deltaTime;
    if (m_parked) {
        Brake(dt);
        return;
    }
    // The state is a float but is set only to whole values here, so the exact comparisons hold.
    // With a value other than 0 or 1 the vehicle does not move, yet the progress watch below goes
    // on.
    if (functionState == 0)
        Accelerate(dt);
    if (functionState == 1)
        Accelerate(dt);
    waypoint = Current();
    WatchProgress(dt);
}

platform::Transform* AiS::Current() const {
    if (waypoints.empty())
        return nullptr;
    // The index and the list are public and can change after Start, so each read clamps: with 3
    // waypoints, index 7 reads entry 2.
    const size_t i = static_cast<size_t>(
        std::clamp<int32_t>(WPindexPointer, 0, static_cast<int32_t>(waypoints.size()) - 1));
    return waypoints[i].get();
}

void AiS::Accelerate(float dt) {
    if (!accelState) {
        accelState = true;
        slowState = false;
    }
    if (waypoint && smoothRotation) {
        const platform::Vector3 to = waypoint->position() - transform().position();
        // Exactly on the waypoint there is no direction to look in, so the rotation is kept. The
        // height difference stays in the vector, so the vehicle also pitches toward a higher or
        // lower waypoint.
        if (to.sqrMagnitude() > 0) {
            transform().SetRotation(platform::Quaternion::Slerp(
                transform().rotation(), platform::Quaternion::LookRotation(to),
                dt * rotationDamping));
        }
    }
    currentSpeed = std::min(currentSpeed + accel * accel, speedLimit);
    MoveForward(dt);
}

void AiS::MoveForward(float dt) {
    transform().SetPosition(transform().position() + transform().forward() * (dt * currentSpeed));
}

void AiS::Brake(float dt) {
    // The lower bound keeps the last step from turning into reverse motion. At the default 6, a
    // vehicle doing 10 m/s stands after about 1.7 s.
    currentSpeed = std::max(0.0f, currentSpeed - brakeDeceleration * dt);
    accelState = false;
    slowState = currentSpeed > 0;
    MoveForward(dt);
}

// One run makes one step, not the whole stop: by inertia 0.9 alone, going from 10 to below 1 takes
// 22 runs.
platform::Routine AiS::Slow() {
    if (!slowState) {
        slowState = true;
        accelState = false;
    }
    currentSpeed *= inertia;
    MoveForward(engine().time().deltaTime);
    if (currentSpeed <= minSpeed) {
        currentSpeed = 0;
        co_await platform::WaitForSeconds{stopTime};
        functionState = 0;
    }
}

// Only sets the flag; the braking itself is done by the following Updates. The class never clears
// the flag again.
void AiS::Park() {
    m_parked = true;
}

void AiS::Halt() {
    m_parked = true;
    currentSpeed = 0;
}

void AiS::OnTriggerEnter(platform::Collider& other) {
    Reached(other);
}

void AiS::OnTriggerStay(platform::Collider& other) {
    Reached(other);
}

// Climbs from the touched collider to the root looking for the current waypoint. Without a
// waypoint the pointer is null, which no object in the loop can equal, so nothing happens.
void AiS::Reached(const platform::Collider& other) {
    if (m_parked || !other.isTrigger())
        return;
    platform::Transform* current = Current();
    // The waypoint's volume may sit on the waypoint itself or on an object under it.
    for (const platform::Transform* t = &other.transform(); t != nullptr; t = t->parent()) {
        if (t == current) {
            functionState = 1;
            NextWaypoint();
            return;
        }
    }
}

void AiS::NextWaypoint() {
    if (waypoints.empty())
        return;
    const auto count = static_cast<int32_t>(waypoints.size());
    // With 4 waypoints, 3 is followed by 0. Clamping first brings a stray index back into the list
    // before the step.
    WPindexPointer = (std::clamp<int32_t>(WPindexPointer, 0, count - 1) + 1) % count;
}

// Remembers the shortest distance reached and the time since it last improved enough. It notices a
// waypoint change by comparing indices, so Reached need not reset anything.
void AiS::WatchProgress(float dt) {
    platform::Transform* current = Current();
    if (current == nullptr) {
        m_watched = -1;
        return;
    }
    platform::Vector3 to = current->position() - transform().position();
    // Distance is measured on the flat, so climbing or descending alone is not progress.
    to.y = 0;
    const float d = to.magnitude();
    if (m_watched != WPindexPointer) {
        m_watched = WPindexPointer;
        m_best = d;
        m_waited = 0;
        return;
    }
    // With a best of 20 m and progressDistance 0.5, 19.6 m still counts as waiting while 19.4 m
    // becomes the new best. Small gains are measured from the old best, so a slow approach adds
    // up.
    if (d < m_best - progressDistance) {
        m_best = d;
        m_waited = 0;
        return;
    }
    m_waited += dt;
    if (m_waited < stuckSeconds)
        return;
    NextWaypoint();
    // Read after the index moved, so the event carries the place the vehicle heads for next.
    if (platform::Transform* next = Current())
        Kestrune::AI::SoldierEvents::Unstuck(*this, "no-progress", next->position());
}

void AiS::Reflect(platform::TypeBuilder<AiS>& t) {
    t.Field("accel", &AiS::accel)
        .Field("inertia", &AiS::inertia)
        .Field("speedLimit", &AiS::speedLimit)
        .Field("minSpeed", &AiS::minSpeed)
        .Field("stopTime", &AiS::stopTime)
        .Field("currentSpeed", &AiS::currentSpeed)
        .Field("functionState", &AiS::functionState)
        .Field("accelState", &AiS::accelState)
        .Field("slowState", &AiS::slowState)
        .Field("waypoint", &AiS::waypoint)
        .Field("rotationDamping", &AiS::rotationDamping)
        .Field("smoothRotation", &AiS::smoothRotation)
        .Field("waypoints", &AiS::waypoints)
        .Field("WPindexPointer", &AiS::WPindexPointer)
        .Field("stuckSeconds", &AiS::stuckSeconds)
        .Field("progressDistance", &AiS::progressDistance)
        .Field("brakeDeceleration", &AiS::brakeDeceleration)
        .Method("Park", &AiS::Park)
        .Method("Halt", &AiS::Halt);
}
