/*
 * Creates a soldier at a random spot of an area when asked to. Spawn waits, RandomSpot draws the
 * place and MakeSoldier builds the copy, gives it the patrol points and announces it. AIBehaviour
 * starts Spawn as a coroutine of the fallen soldier, so the wait depends on that object and not on
 * this one.
 */
#include "ai/AISpawnManager.h"

#include "ai/AIBehaviour.h"
#include "game/utility/Extension.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace Kestrune::AI {

void AISpawnManager::Start() {
    isSpawn = startTime >= 0;
}

platform::Routine AISpawnManager::Spawn(float seconds) {
    co_await platform::WaitForSeconds{seconds};
    // The spot is drawn after the wait, from where the area stands by then.
    MakeSoldier(RandomSpot());
}

platform::Vector3 AISpawnManager::RandomSpot() {
    const platform::Vector3 at = transform().position();
    platform::Random& random = engine().random();
    // Any shape other than Circle is treated as a rectangle.
    return shape == SpawnShape::Circle
               ? Utility::Extension::RandomPositionInCircle(at, radius, random)
               : Utility::Extension::RandomPositionInRectangle(at, lenght, weight, random);
}

platform::GameObject* AISpawnManager::MakeSoldier(platform::Vector3 at) {
    // With no soldier configured the request ends quietly, without an event.
    if (_AI.empty())
        return nullptr;
    const platform::Quaternion turn =
        platform::Quaternion::Euler(rotation.x, rotation.y, rotation.z);
    platform::GameObject* soldier = engine().Instantiate(_AI, at, turn);
    if (soldier == nullptr)
        return nullptr;
    // Before the copy's first Start, so its patrol begins with these points.
    if (auto* behaviour = soldier->GetComponent<AIBehaviour>())
        behaviour->patrolSystem.points = patrolPoint;
    // Sent only once the copy exists; the team is the copy's own tag, and the position is the one
    // asked for.
    engine().events().Emit(
        {{"ev", "replacement"}, {"team", soldier->tag()}, {"position", {at.x, at.y, at.z}}});
    return soldier;
}

void AISpawnManager::Reflect(platform::TypeBuilder<AISpawnManager>& t) {
    // The names are set before the `shape` field that uses them is registered.
    platform::EnumTable<SpawnShape>::Set(
        {{"Rectangle", SpawnShape::Rectangle}, {"Circle", SpawnShape::Circle}});
    t.Field("shape", &AISpawnManager::shape)
        .Field("_AI", &AISpawnManager::_AI)
        .Field("rotation", &AISpawnManager::rotation)
        .Field("radius", &AISpawnManager::radius)
        .Field("lenght", &AISpawnManager::lenght)
        .Field("weight", &AISpawnManager::weight)
        .Field("interval", &AISpawnManager::interval)
        .Field("startTime", &AISpawnManager::startTime)
        .Field("patrolPoint", &AISpawnManager::patrolPoint);
}

}  // namespace Kestrune::AI
