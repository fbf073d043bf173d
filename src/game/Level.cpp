/*
 * Prepares a level when it wakes: publishes the enemy count to the game state, builds the optional
 * content template and finds the player's spawning point. Start then switches on the listed
 * enemies in Assault mode. When the remaining count is set to zero or less in Sniper mode, the
 * level runs the controller's completion routine.
 */
#include "game/Level.h"

#include <string>

#include "game/GameController.h"
#include "game/GameManager.h"
#include "platform/nav/NavigationWorld.h"

void Level::Awake() {
    GameManager* game = GameManager::Require(*this);
    if (game == nullptr)
        return;
    // LevelEnemiesCount is the index of the last enemy, not the number of them: a value of 4 means
    // five enemies, 0 to 4.
    game->BlueTeamScore = LevelEnemiesCount + 1;
    game->TotalEnemiesOnStart = LevelEnemiesCount + 1;
    BuildContent();
    m_playerSpawningPoint = transform().Find("PlayerSpawningPoint");
    // The level's own spawning point wins over one in the content, which can be searched only
    // after BuildContent has run.
    if (!m_playerSpawningPoint && m_content)
        m_playerSpawningPoint = m_content->transform().Find("PlayerSpawningPoint");
    if (!m_playerSpawningPoint)
        engine().log().Error("level \"" + gameObject().name() + "\" has no PlayerSpawningPoint");
    // The total is the level's real enemy count, so a Sniper mission is not completed the
    // moment its level wakes; its deaths count down through the game state's counter.
    m_TotalEnemies = LevelEnemiesCount + 1;
    SetRemainingEnemies(m_TotalEnemies);
}

void Level::BuildContent() {
    if (content.empty() || m_content != nullptr)
        return;
    m_content = engine().Instantiate(content, &transform());
    if (m_content == nullptr) {
        engine().log().Error("level \"" + gameObject().name() + "\": its content template \"" +
                             content + "\" could not be built");
        return;
    }
    // The mesh may have been built before this level existed (a path asked in the first frame).
    if (auto* navigation = engine().GetSubsystem<platform::NavigationWorld>())
        navigation->GeometryChanged();
    // A list filled in by the scene data takes precedence over the enemies found in the content.
    if (!Enemies.empty())
        return;
    platform::Transform* groups = m_content->transform().Find("Enemies");
    // Enemies sit two levels down, as children of groups: two groups of three give six entries, in
    // group order, and the groups themselves are not listed.
    for (int g = 0; groups != nullptr && g < groups->childCount(); ++g) {
        platform::Transform* group = groups->GetChild(g);
        for (int i = 0; i < group->childCount(); ++i)
            Enemies.emplace_back(&group->GetChild(i)->gameObject());
    }
}

void Level::Start() {
    GameManager* game = GameManager::Instance(engine());
    if (game == nullptr || game->GameMode != GAME_MODE::Assault)
        return;
    // A gap ends the loop with an error, but enemies before it stay switched on: with a count of 4
    // and three entries, 0 to 2 are active.
    for (int32_t i = 0; i <= LevelEnemiesCount; ++i) {
        if (static_cast<size_t>(i) >= Enemies.size() || !Enemies[static_cast<size_t>(i)]) {
            engine().log().Error("level \"" + gameObject().name() + "\" lists " +
                                 std::to_string(Enemies.size()) + " enemies but needs " +
                                 std::to_string(LevelEnemiesCount + 1));
            return;
        }
        Enemies[static_cast<size_t>(i)]->SetActive(true);
    }
}

void Level::SetRemainingEnemies(int32_t value) {
    _remainingEnemies = value;
    GameManager* game = GameManager::Instance(engine());
    if (value <= 0 && game != nullptr && game->GameMode == GAME_MODE::Sniper &&
        GameManager::CONTROLLER) {
        // The routine is the controller's but runs on this level, so stopping the level's
        // coroutines also stops the completion.
        StartCoroutine(GameManager::CONTROLLER->CompleteLevel());
    }
}
