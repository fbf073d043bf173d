#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"

// One mission of a gameplay scene, on the level's root object, which stays inactive until the
// mission controller chooses it.
//
// A level may keep its content (place, player start, enemies) in a template, named by
// `content`, which is built under the level when the level wakes, so a scene of many levels
// costs only what its chosen level holds. The built content's "PlayerSpawningPoint" is the
// start, and when `Enemies` is empty it is filled with the objects of the content's
// "Enemies/<group>/" children, group by group. Cost: one template build at wake-up, linear in
// the content's objects; nothing per frame.
class Level : public platform::Behaviour {
public:
    float LevelTime = 0;            // time limit, whole seconds
    int32_t LevelEnemiesCount = 0;  // index of the last enemy: the level has this + 1 enemies
    platform::Ref<platform::Text> EnemiesCount;  // declared; not used
    std::vector<platform::Ref<platform::GameObject>> Enemies;
    std::string content;  // template of the level's content; empty: the content is in the scene

    // The built content's root, or null (no content template, or it failed to build).
    platform::GameObject* builtContent() const { return m_content; }

    platform::Transform* playerSpawningPoint() const { return m_playerSpawningPoint.get(); }
    int32_t RemainingEnemies() const { return _remainingEnemies; }
    // Stores the count; at 0 or less in a Sniper mission, the mission-complete routine starts.
    void SetRemainingEnemies(int32_t value);
    int32_t TotalEnemies() const { return m_TotalEnemies; }
    void SetTotalEnemies(int32_t value) { m_TotalEnemies = value; }

    void Awake() override;
    void Start() override;

    static void Reflect(platform::TypeBuilder<Level>& t) {
        t.Field("LevelTime", &Level::LevelTime)
            .Field("LevelEnemiesCount", &Level::LevelEnemiesCount)
            .Field("EnemiesCount", &Level::EnemiesCount)
            .Field("Enemies", &Level::Enemies)
            .Field("content", &Level::content);
    }

private:
    void BuildContent();

    platform::GameObject* m_content = nullptr;
    platform::Ref<platform::Transform> m_playerSpawningPoint;
    int32_t _remainingEnemies = 0;
    int32_t m_TotalEnemies = 0;
};
