#pragma once

#include <string>

#include "platform/math/Vector3.h"

namespace platform {
class Component;
class GameObject;
}  // namespace platform

namespace Kestrune::AI {

// The soldiers' lines in the event log, each with the soldier's name, team (its tag) and
// position; the log adds the time and frame. Nothing is built while no log is attached.
namespace SoldierEvents {
void Spawn(const platform::Component& soldier);
// The first visible target changed: gained (`target` set) or lost (`target` null).
void Sight(const platform::Component& soldier, const platform::GameObject* target);
void Shot(const platform::Component& soldier, platform::Vector3 aim, int rays);
void Hit(const platform::Component& soldier, int damage, int healthLeft);
void Death(const platform::Component& soldier);
// The soldier was moved on: `why` is "no-progress" (toward `destination` for 2 s) or
// "off-navmesh" (placed on the nearest mesh point, `destination`).
void Unstuck(const platform::Component& soldier, const std::string& why,
             platform::Vector3 destination);
}  // namespace SoldierEvents

}  // namespace Kestrune::AI
