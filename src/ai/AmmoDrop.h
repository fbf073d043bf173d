#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector3.h"

namespace platform {
class GameObject;
}

namespace Kestrune::AI {

// What a soldier leaves when he dies: the template `pickup` (an ammunition box), set on the
// ground below `offset` (in the soldier's frame; zero is at his feet, a seated driver's points
// out of the car's side). The ground is the first static collider below that point (no body:
// not his own ragdoll, the player or a car), within kGroundReach metres; with none the box
// stands at the point itself.
//
// Cost: one ray cast and one template instance, once, at the death.
class AmmoDrop : public platform::Behaviour {
public:
    static constexpr float kRayStart = 1;     // metres above the point the ray starts
    static constexpr float kGroundReach = 4;  // metres below the point the ground is sought
    std::string pickup;                       // template name; empty drops nothing
    platform::Vector3 offset;

    // Leaves the box; the object made, or null (no template, or it failed to build).
    platform::GameObject* Drop();

    static void Reflect(platform::TypeBuilder<AmmoDrop>& t);

private:
    bool IsMine(const platform::Transform& part) const;
};

}  // namespace Kestrune::AI
