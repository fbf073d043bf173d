#pragma once

#include <memory>
#include <vector>

#include "platform/math/Vector3.h"

namespace platform {

struct RawBulletSceneImpl;

// A bare Bullet world of static boxes, queried with Bullet's own stock callbacks and nothing
// of ours: the baseline that the benchmarks' _Raw twins measure the PhysicsWorld against.
// It lives here because only platform sources see Bullet's headers.
class RawBulletScene {
public:
    struct Box {
        Vector3 center;
        Vector3 size;
    };
    explicit RawBulletScene(const std::vector<Box>& boxes);
    ~RawBulletScene();

    bool Raycast(Vector3 from, Vector3 to, Vector3& point) const;
    bool SphereCast(Vector3 from, Vector3 to, float radius, Vector3& point) const;
    int OverlapSphere(Vector3 center, float radius) const;
    // Three capsule sweeps (up by `step`, across by `motion`, down by `step` + 0.2), moving
    // to each hit: the least a sliding capsule needs, without sliding.
    Vector3 SweepCapsule(Vector3 center, Vector3 motion, float radius, float height,
                         float step) const;

private:
    std::unique_ptr<RawBulletSceneImpl> m_impl;
};

}  // namespace platform
