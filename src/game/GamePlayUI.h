#pragma once

#include <vector>

#include "platform/ui/Text.h"
#include "ui/UIScreen.h"

// The in-mission screen: the enemy counter (in a team match, both teams' points), the pause
// button, the auto-fire switch with the two fire buttons it hides, and the minimap.
class GamePlayUI : public UIScreen {
public:
    platform::Ref<platform::GameObject> FireButton_1;
    platform::Ref<platform::GameObject> FireButton_2;
    platform::Ref<platform::GameObject> MiniMap;
    std::vector<platform::Ref<platform::GameObject>> PlayersAnsEnemies;
    // Says whether auto-fire is on; optional.
    platform::Ref<platform::Text> AutoFireLabel;

    platform::Text* EnemiesUI() const { return m_EnemiesUI.get(); }  // declared; not used
    platform::Text* EnemiesUIText() const { return m_EnemiesUIText.get(); }
    platform::Text* FriendlyUIText() const { return m_FriendlyUIText.get(); }

    // First start: the level's objects on, the counters found under "EnemiesCountFrame" and
    // the level's enemy count shown; auto-fire is on at the start of every mission.
    void Start() override;
    // The base enable step, then the minimap on.
    void OnEnable() override;
    void OnDisable() override;

    // Auto-fire off shows the two fire buttons; on hides them.
    void OnAutoFireButton();
    // During play only: the countdown stops, the pause screen shows, game time stops.
    void OnPauseButton();
    void DisableMiniMap() {}

    // Scripted runs (screenshots, end-to-end checks) end a mission through this virtual axis,
    // which no device feeds, only an input file: +1 the remaining enemies die (the win path),
    // -1 the countdown runs out (the time-out path), -2 the player is killed.
    static constexpr const char* kTestAxis = "Test.MissionEnd";
    void Update() override;

    static void Reflect(platform::TypeBuilder<GamePlayUI>& t);

private:
    void ShowFireButtons(bool shown);
    void EndMissionForTest(float how);

    float m_testAxis = 0;
    bool m_testAxisKnown = false;

    platform::Ref<platform::Text> m_EnemiesUI;
    platform::Ref<platform::Text> m_EnemiesUIText;
    platform::Ref<platform::Text> m_FriendlyUIText;
};
