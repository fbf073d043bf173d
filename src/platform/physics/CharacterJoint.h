#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector3.h"

namespace platform {

class Rigidbody;
struct JointBinding;

// A ball joint with a twist axis and a swing cone (a shoulder, a hip, a neck), between the
// Rigidbody on this object and `connectedBody` (or the world when empty). The joint holds the
// two bodies in the relative pose they have when it is built (the first physics step or query
// after both bodies are enabled), and the two bodies stop colliding with each other.
class CharacterJoint : public Component {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    Ref<Rigidbody> connectedBody;
    // Joint point in this object's local space, in local units.
    Vector3 anchor;
    // Twist axis in this object's local space (any length, not zero).
    Vector3 axis = Vector3::Right();
    // Twist range about `axis` in degrees. [Limit: lowTwistLimit <= 0 <= highTwistLimit,
    // each within -180..180]; the cone-twist solver uses the larger magnitude both ways.
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    // Swing half-angles of the cone, in degrees. [Limit: 0..180]
    float swing1Limit = 40;
    float swing2Limit = 40;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<CharacterJoint>& t);

    JointBinding& binding() const { return *m_binding; }

private:
    std::unique_ptr<JointBinding> m_binding;
};

}  // namespace platform
