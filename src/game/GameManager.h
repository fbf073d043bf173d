#pragma once

#include <cstdint>

#include "game/GameEnums.h"
#include "game/Singleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"

class GameController;
class Level;
class Player;
class Timer;
class UIManager;

// The one game-state object: what the player chose, the status of the mission in progress, its
// two counters, and the per-scene objects that others reach. It survives every scene load, and
// nothing of it is saved: each launch starts from the defaults below.
class GameManager : public Singleton<GameManager> {
public:
    // Per-scene objects; each registers itself when it wakes and is replaced by the next scene's.
    inline static platform::Ref<UIManager> UI;
    inline static platform::Ref<Player> player;
    inline static platform::Ref<Timer> TIMER;
    inline static platform::Ref<Level> LEVEL;  // declared; not used
    inline static platform::Ref<GameController> CONTROLLER;
    inline static bool isVideoShown = false;

    bool Fire = false;
    bool AutoFire = true;
    int32_t RedTeamScore = 0;
    int32_t BlueTeamScore = 0;  // TDM: the blue team's points; otherwise enemies still alive
    int32_t TotalEnemiesOnStart = 0;
    int32_t currentLevel = 1;  // 1-based
    int32_t interstitialAdCounter = 0;
    int32_t levelRemainingTime = 0;
    bool isInstructionsShown = false;
    GAME_STATUS gameStatus = GAME_STATUS::BEGIN;
    bool isSound = true;
    int32_t levelStars = 0;
    bool isReadyToFinish = false;
    GAME_MODE GameMode = GAME_MODE::Sniper;
    int32_t selectedGun = 1;  // 1-based; 0 = none
    bool adShownOnLevelSelection = false;
    int32_t mode = 1;                                  // difficulty: 1 EASY, 2 NORMAL, 3 HARD
    platform::Ref<platform::AudioSource> buttonSound;  // the click sound

    platform::Text* RedTeam() const { return m_RedTeam.get(); }
    void SetRedTeam(platform::Text* text) { m_RedTeam = text; }
    platform::Text* BlueTeam() const { return m_BlueTeam.get(); }
    void SetBlueTeam(platform::Text* text) { m_BlueTeam = text; }

    void Awake() override;
    void LateUpdate() override;

    // A rewarded video was watched to the end: the armory's reward while it is open,
    // otherwise the Game Over screen's continue.
    void OnRewardedVideoAdCompleted();
    // A member of the blue side died.
    void UpdateRedTeamScore();
    // A soldier not of the blue side died.
    void UpdateBlueTeamScore();
    void ResetScore();

    // The instance for a component that cannot work without it; when the scene data left it
    // out, reports that (naming the component's object) and returns nullptr.
    static GameManager* Require(const platform::Component& who);

    // Plays the click sound once (menu and in-mission buttons).
    void PlayButtonSound();

    static void Reflect(platform::TypeBuilder<GameManager>& t);

private:
    // Calls a screen's handler by name; the screens that have them arrive with their own code.
    void CallScreen(SCREEN_NAME screen, const char* method);
    void ReportStatus();

    platform::Ref<platform::Text> m_RedTeam;
    platform::Ref<platform::Text> m_BlueTeam;
    bool m_statusReported = false;
    GAME_STATUS m_reportedStatus = GAME_STATUS::BEGIN;
};
