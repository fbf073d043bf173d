#pragma once

#include <cstdint>
#include <string>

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
    // Why the last mission could not be started, for the player to read on the menu; empty when
    // it started. Set when a mission is given up, cleared when the next one begins to load.
    std::string menuNotice;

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

    // Ends the mission of the active scene now, for a restart or a way back to the menu. Call it
    // before asking for the load. That scene runs on until its replacement loads at the end of
    // the frame, and its late routines (a death routine starts in every dead frame, the
    // time-out, the countdown) would still end a mission: the new one, through this object,
    // which outlives them. So every routine and delayed call of that scene stops here, and so
    // does the mission-complete routine this object runs; until the scene is gone, score
    // changes from it count for nothing. Cost: one walk over the objects of the scene.
    void LeaveMission();
    // From LeaveMission until its scene is unloaded.
    bool LeavingMission() const { return static_cast<bool>(m_leftScene); }
    // The mission is over (won, lost) or, in a team match, a side has reached the limit.
    bool MatchDecided() const;
    // Gives up a mission that cannot be played: back to the menu, which shows the player `why`
    // (as menuNotice); the log says it too.
    void AbandonMission(const std::string& why);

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
    // A gameplay scene in play without a mission controller would be an empty plain for good.
    void CheckMissionHasController();

    platform::Ref<platform::Text> m_RedTeam;
    platform::Ref<platform::Text> m_BlueTeam;
    platform::Ref<platform::GameObject> m_leftScene;  // a root object of the scene left
    bool m_statusReported = false;
    GAME_STATUS m_reportedStatus = GAME_STATUS::BEGIN;
};
