#pragma once

#include <string>
#include <vector>

#include "game/utility/SpawnShape.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector3.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace Kestrune::AI {

// One side's spawn area in a team match: each run of Spawn makes one soldier from the side's
// template at a random spot of the area, with the area's patrol points. The soldiers present
// at the start are placed by the level; this only replaces the dead. A run is a routine that
// the caller hosts (the dying soldier), so it is dropped if its host goes first. No state
// beyond the settings; a run costs one template copy.
class AISpawnManager : public platform::Behaviour {
public:
    SpawnShape shape = SpawnShape::Rectangle;
    std::string _AI;             // the side's soldier template (assets/templates/<_AI>.json)
    platform::Vector3 rotation;  // Euler angles in degrees of every new soldier
    float radius = 1;            // of a Circle, metres [Limit: >= 0]
    float lenght = 1;            // of a Rectangle along z, metres [Limit: >= 0]
    float weight = 1;            // of a Rectangle along x, metres [Limit: >= 0]
    float interval = 0;          // seconds; kept for the editor, unused
    float startTime = -1;        // seconds; only decides isSpawn
    std::vector<platform::Ref<platform::Transform>> patrolPoint;
    bool isSpawn = false;

    SpawnShape Shape() const { return shape; }
    void SetShape(SpawnShape value) { shape = value; }
    platform::Vector3 Rotation() const { return rotation; }
    void SetRotation(platform::Vector3 value) { rotation = value; }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    float Lenght() const { return lenght; }
    void SetLenght(float value) { lenght = value; }
    float Weight() const { return weight; }
    void SetWeight(float value) { weight = value; }
    float Interval() const { return interval; }
    void SetInterval(float value) { interval = value; }
    float StartTime() const { return startTime; }
    void SetStartTime(float value) { startTime = value; }
    const std::vector<platform::Ref<platform::Transform>>& PatrolPoint() const {
        return patrolPoint;
    }
    void SetPatrolPoint(std::vector<platform::Ref<platform::Transform>> value) {
        patrolPoint = std::move(value);
    }
    bool IsSpawn() const { return isSpawn; }
    void SetIsSpawn(bool value) { isSpawn = value; }

    void Start() override;
    // Waits `seconds` of game time, then makes exactly one soldier. Start it on the host
    // component: `host.StartCoroutine(manager.Spawn(1))`.
    virtual platform::Routine Spawn(float seconds);

    static void Reflect(platform::TypeBuilder<AISpawnManager>& t);

private:
    platform::Vector3 RandomSpot();
    platform::GameObject* MakeSoldier(platform::Vector3 at);
};

}  // namespace Kestrune::AI
