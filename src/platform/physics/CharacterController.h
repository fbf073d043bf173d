#pragma once

#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"

namespace platform {

// An upright capsule moved by code, with collision: it slides along walls, climbs steps up to
// `stepOffset` and slopes up to `slopeLimit`, and stops against steeper ones. It is not
// simulated: gravity and jumping are the caller's business. It is a collider of its own
// (kinematic): casts hit it, it enters and leaves triggers (OnTriggerEnter/Stay/Exit at each
// physics step) and it pushes dynamic bodies. Dimensions are in world units; the capsule never
// tilts with its transform.
class CharacterController : public Collider {
public:
    // Moves the capsule by `motion` (world, metres) at once, and moves the transform with it.
    // Surfaces touched on the way are sent as OnControllerColliderHit to the components of
    // this object after the move. Returns which parts of the capsule touched something.
    // A motion shorter than minMoveDistance, or not finite, does nothing and returns None.
    CollisionFlags Move(Vector3 motion);
    // Moves at `speed` (m/s, world; y is ignored) for the current delta time with gravity.
    // Returns whether the capsule is grounded after the move.
    bool SimpleMove(Vector3 speed);

    // Whether the capsule touched ground (a walkable surface below) during the last Move.
    bool isGrounded() const { return m_grounded; }
    // Displacement of the last Move divided by the delta time it ran in, in m/s.
    Vector3 velocity() const { return m_velocity; }
    CollisionFlags collisionFlags() const { return m_flags; }

    // Total height including both caps, in metres. [Limit: >= 2 * radius]
    float height() const { return m_height; }
    void SetHeight(float value);
    float radius() const { return m_radius; }
    void SetRadius(float value);
    // Steepest walkable slope, in degrees. [Limit: 0..90]
    float slopeLimit = 45;
    // Tallest step climbed without jumping, in metres. [Limit: >= 0, < height]
    float stepOffset = 0.3f;
    // Gap kept between the capsule and what it touches, in metres. [Limit: > 0]
    float skinWidth = 0.02f;
    // Shorter moves are ignored, in metres. [Limit: >= 0]
    float minMoveDistance = 0.001f;

    void BuildShape(ShapeData& out, Vector3 lossyScale) const override;

    static void Reflect(TypeBuilder<CharacterController>& t);

private:
    struct MoveState;
    // One attempt: up (jump and step height), sideways with sliding, down (fall, step down
    // and the ground probe).
    void MoveOnce(MoveState& s, Vector3 motion, float stepUp) const;
    void PassUp(MoveState& s, float distance, float requestedUp) const;
    void PassSide(MoveState& s, Vector3 motion) const;
    void PassDown(MoveState& s, float distance, bool probe) const;
    void Recover(MoveState& s) const;
    bool IsWalkable(Vector3 normal) const;
    float m_height = 2;
    float m_radius = 0.5f;
    bool m_grounded = false;
    Vector3 m_velocity;
    CollisionFlags m_flags = CollisionFlags::None;
};

}  // namespace platform
