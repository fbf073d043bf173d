#pragma once

// Conversions between engine and Bullet values. Only platform/physics includes this.
//
// The engine is left-handed (Y up, +Z forward) and Bullet is usually described as
// right-handed, yet the numbers pass through unchanged: both sides apply the same formulas
// (the standard cross product and quaternion rotation) to the same components, and rigid-body
// dynamics is unchanged under a mirror as long as every quantity goes through the same
// formulas. Handedness only matters for triangle winding, which MeshCollider documents.

#include <btBulletDynamicsCommon.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform::bt {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q.normalized()), ToBt(p));
}

}  // namespace platform::bt
