#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "player/AutoPlayerSkill.h"
#include "player/AutoPlayerTrail.h"

namespace platform {
class Engine;
class Input;
}  // namespace platform

namespace Kestrune {

class PlayerInventory;
class PlayerHealth;

// The built-in player: it plays a mission through the input layer alone, as a person at the
// keys would. Each frame, before the input is latched, it looks at the world (the player, the
// soldiers of the red side, the navigation mesh) and sets the movement axes, adds look motion
// and presses fire, aim, reload, the weapon keys and the spawn key. It never moves an object or
// calls a game operation itself.
//
// What it does: walks navigation-mesh paths toward the fight (the last place it saw an enemy,
// else the red side's spawn area, else the next point of the mission's route through the fight
// ("PlayerRoute", as a player follows the map), else the nearest red soldier it has not given
// up on) at the skill's walking pace; turns toward a visible enemy at the skill's turn rate once
// its reaction time has passed, aims with an error drawn per burst, fires in bursts, closes in on
// a far enemy only while no second one is in sight (one it gets no nearer to and does not hurt
// for kGiveUpSeconds is left alone as a target as long), and stands looking round after a kill.
// Hurt below the skill's share of health it breaks off to the nearest cover out of the
// soldiers' sight (AutoPlayerCover), shooting back on the way, and waits there until its
// health has grown back. A soldier it cannot get nearer to (the path ends short of it, or no
// progress for kGiveUpSeconds) is left for kGiveUpSeconds while it hunts the others; then it
// walks back along its own trail (AutoPlayerTrail), out of a room the mesh may not lead out
// of. It reloads when the magazine runs low and nothing is in sight, takes another weapon
// when one is out of ammunition, and presses the spawn key while dead. With fewer than
// kLowReserveMagazines magazines left in the held gun's reserve and nobody in sight it first
// walks into the nearest ammunition box (AmmoPickup) within kAmmoRange metres; a box it gets
// no nearer to for kGiveUpSeconds is left for good. It holds fire while the held gun's muzzle,
// which is not where the eye is, has no open line to the target (a round would hit the corner
// the eye sees past): it steps to one side, then the other, then walks at the soldier along
// the mesh. It never aims at what stands within kBlastClearance of something that blows up
// when hit (customDamage: a car) that is as near the player, and turns and walks away from
// such a thing within kBlastClearance, so that neither its shots nor the game's auto-fire set
// it off where the blast reaches; cars are never walked to (their drivers are).
// Every random draw comes from the engine's seeded generator, so a seed replays the same.
//
// Cost a frame: a few ray casts (one per soldier it checks for sight, at most kSightChecks a
// frame, one for the target and one from the muzzle while on target), one path search a
// second at most (more while getting round an obstacle); five times a second a tag search over
// the scene's objects for the red side, type searches for the ammunition boxes and for what
// blows up and, until found, a name search for its spawn area (all linear in the objects); a
// pass over what blows up (a few cars) for each soldier it checks for sight; a cover search
// (AutoPlayerCover) when it starts to heal or its cover is seen, at most every kCoverSeconds. Its
// memory of soldiers is bounded by the soldiers, its trail by AutoPlayerTrail::kCapacity.
class AutoPlayer {
public:
    static constexpr int kSightChecks = 4;          // soldiers checked for sight in one frame
    static constexpr float kSightRange = 70;        // metres
    static constexpr float kFieldOfView = 110;      // degrees, the whole cone it notices in
    static constexpr float kMemorySeconds = 8;      // an enemy seen is hunted this long
    static constexpr float kRepathSeconds = 1;      // a path is searched again this often
    static constexpr float kCornerReached = 0.35f;  // metres
    static constexpr float kLowMagazine = 0.3f;     // reload below this share of a magazine
    static constexpr float kRecallSeconds = 1.5f;   // a target back in sight this soon is known
    static constexpr float kAimRange = 40;          // metres; a farther target is walked toward
    static constexpr float kFireRange = 26;         // metres; a farther target is not fired on
    static constexpr float kThreatSeconds = 1.5f;   // a soldier seen this recently is a threat
    static constexpr float kAlertSeconds = 3;       // after a hit it looks all round this long
    static constexpr float kCoverSeconds = 2;       // a seen cover is searched again this often
    static constexpr float kGiveUpSeconds = 20;     // no nearer to a soldier this long: left
    static constexpr float kGiveUpGain = 3;         // metres nearer that count as progress
    static constexpr float kDirectSeconds = 5;      // straight at a soldier past a path's end
    static constexpr float kDirectRange = 10;       // metres from a path's end to try that
    static constexpr int kBacktrackPoints = 6;      // trail points walked back when leaving one
    static constexpr float kAmmoRange = 40;         // metres to an ammunition box worth a walk
    static constexpr int kLowReserveMagazines = 2;  // fewer in reserve: a box is fetched
    static constexpr float kStepOutSeconds = 1.5f;  // a step to each side with the gun blocked
    static constexpr float kBlastClearance = 9;     // metres kept from what blows up when hit
    // The walk's rhythm: of each kPaceSeconds on its way it walks the skill's walkShare and
    // halts for the rest (a look at the way ahead), as the controller knows no slow walk.
    static constexpr float kPaceSeconds = 4;

    AutoPlayer(platform::Engine& engine, float skill);

    // Makes the engine's input layer ask a new player for its input at every frame start; the
    // input layer shares it with the caller. Empty when the engine has no input layer.
    static std::shared_ptr<AutoPlayer> Attach(platform::Engine& engine, float skill);

    // One frame's input: call before the input layer latches its queue.
    void Feed(platform::Input& input);

    const AutoPlayerSkill& skill() const { return m_skill; }
    // The player's deaths so far, and the red soldiers that died within kKillCredit seconds of
    // being this player's target in its sight (shot by it or by the game's auto-fire; a team
    // mate may have finished some).
    int deaths() const { return m_deaths; }
    int kills() const { return m_kills; }
    static constexpr float kKillCredit = 1.5f;

private:
    struct Target {
        platform::Ref<platform::Transform> soldier;
        float seenAt = -1;    // game time it came into sight
        float aimHeight = 0;  // metres above its feet of the point in sight (chest or head)
    };

    bool FindPlayer();
    void ReleaseAll(platform::Input& input);
    void Respawn(platform::Input& input);
    void RefreshEnemies();
    void CountKill();
    void LookForEnemies();
    // Whether its chest, else its head, is in sight; `height` is set to the one that is.
    bool CanSee(platform::Transform& soldier, float& height) const;
    // Whether the line from the eye to `height` above the soldier's feet is open.
    bool Clear(platform::Transform& soldier, float height) const;
    // The target is in sight now: remembered where it is, and credited if it dies soon.
    void Sighted(float now);
    void Engage(platform::Input& input, float dt);
    // Watches the closing in on the target: one it gets no nearer to and does not hurt for
    // kGiveUpSeconds (in sight past a drop or a rail it cannot cross, beyond fire range) is
    // left alone as a target for kGiveUpSeconds. False when it has just been left.
    bool WatchClosingIn(float now, float distance);
    bool Ignored(const platform::Transform* soldier);
    // Turns to the target and works the trigger in bursts.
    void AimAndFire(platform::Input& input, float dt, float distance);
    // The nearest live object that blows up when hit (customDamage: a car) within `range`
    // metres of `at`, flat; null for none.
    const platform::Transform* BlastNear(platform::Vector3 at, float range) const;
    // Whether shooting at `soldier` would set off such an object near enough to hurt the player.
    bool InBlastReach(const platform::Transform& soldier) const;
    // Turns from `blast` and walks away from it, trigger up.
    void StepAwayFrom(platform::Input& input, float dt, const platform::Transform& blast);
    // Whether the held gun's muzzle (the eye without a gun) has an open line to `aim` on the
    // target.
    bool MuzzleClear(platform::Vector3 aim) const;
    // Soldiers in sight within the last kThreatSeconds.
    std::vector<const platform::Transform*> Threats() const;
    void UpdateHealing();
    void Heal(platform::Input& input, float dt, bool engaging);
    void Travel(platform::Input& input, float dt);
    void LookRound(platform::Input& input, float dt);
    // Walks back along the trail; false once done.
    bool Backtrack(platform::Input& input, float dt);
    // Gives up the current goal soldier for a while and turns back along the trail.
    void GiveUpGoal();
    bool GivenUp(const platform::Transform* soldier);
    // Makes `soldier` (may be null) the one the walk heads for.
    void Hunt(platform::Transform* soldier);
    // Watches the progress toward the goal soldier (the walk left to it, WalkLeft); gives it
    // up when there is none.
    void WatchGoal(platform::Vector3 at);
    float WalkLeft(platform::Vector3 at, platform::Vector3 goal) const;
    // Walks facing `direction` at the skill's pace; runs when `far` for a player that sprints,
    // or in a `hurry`.
    void WalkToward(platform::Input& input, float dt, platform::Vector3 direction, bool far,
                    bool hurry = false);
    // Whether this moment of the walk falls in one of the pace's halts.
    bool Halting() const;
    // The flat unit direction toward the next corner of a path to `goal` (searched again when
    // the goal moves or the path is old); zero at the goal or with no path.
    platform::Vector3 PathDirection(platform::Vector3 goal);
    void MoveAlong(platform::Input& input, platform::Vector3 direction);
    // Sets the movement axes, or a way out when the player has not moved for a while.
    void MoveLocal(platform::Input& input, float horizontal, float vertical);
    platform::Vector3 Goal();
    // The next point of the mission's route through the fight; false once walked or without one.
    bool RoutePoint(platform::Vector3 at, platform::Vector3& point);
    // The nearest ammunition box to fetch while the held gun's reserve is low; false for none.
    bool AmmoBoxGoal(platform::Vector3 at, platform::Vector3& box);
    void HandleAmmunition(platform::Input& input, bool threatened);
    void Turn(platform::Input& input, platform::Vector3 point, float dt, float& yawError,
              float& pitchError);
    // The key of the next weapon slot, after `held`'s, whose weapon has ammunition; 0 if none.
    int NextLoadedWeaponKey(const platform::Transform& held) const;
    void SetTrigger(platform::Input& input, bool down);
    void SetSprint(platform::Input& input, bool down);
    static void Tap(platform::Input& input, int key);

    platform::Engine& m_engine;
    AutoPlayerSkill m_skill;

    platform::Ref<platform::Transform> m_player;
    platform::Ref<platform::Transform> m_camera;
    platform::Ref<PlayerInventory> m_inventory;
    platform::Ref<platform::Transform> m_enemySpawn;  // the red side's spawn area, if any
    platform::Ref<PlayerHealth> m_health;
    float m_xSensitivity = 2, m_ySensitivity = 2;

    std::vector<platform::Ref<platform::Transform>> m_enemies;
    std::vector<platform::Ref<platform::Transform>> m_ammoBoxes;
    std::vector<platform::Ref<platform::Transform>> m_blasts;  // what blows up when hit
    std::vector<const platform::Transform*> m_ammoSkipped;     // boxes it could not get to
    platform::Ref<platform::Transform> m_ammoGoal;
    float m_ammoBest = 0, m_ammoSince = 0;  // progress toward that box
    size_t m_nextSightCheck = 0;
    float m_enemiesAt = -1;
    Target m_target;
    Target m_lost;  // the latest target that went out of sight
    float m_lostAt = -1e9f;
    bool m_closingIn = false;
    platform::Vector3 m_lastSeen;
    float m_lastSeenAt = -1e9f;
    platform::Ref<platform::Transform> m_lastSeenSoldier;

    std::vector<platform::Vector3> m_path;
    size_t m_corner = 0;
    platform::Vector3 m_pathGoal;
    float m_pathAt = -1e9f;
    bool m_pathPartial = false;
    platform::Vector3 m_progressFrom;
    float m_progressAt = 0;
    float m_strafeUntil = 0, m_strafe = 0;
    float m_unstickUntil = 0, m_unstickSide = 0;
    int m_stuckCount = 0;  // stuck checks in a row that found no progress

    bool m_trigger = false, m_sprint = false;
    float m_triggerUntil = 0;            // game time the trigger is next let go or pressed
    float m_aimYaw = 0, m_aimPitch = 0;  // this burst's aim error, degrees
    float m_keyAt = -1e9f;               // last reload, weapon or spawn key press
    // When the gun's line to the target was first found blocked (-1: open), for which target,
    // and the side it steps out to first (-1 or 1).
    float m_muzzleBlockedAt = -1;
    platform::Ref<platform::Transform> m_blockedTarget;
    float m_blockedSide = 0;

    platform::Ref<platform::Transform> m_aimedAt;  // the latest target it had in sight
    float m_aimedAtTime = -1e9f;
    bool m_aiming = false;  // m_aimedAt was set and has not been counted
    bool m_wasAlive = true;
    int m_deaths = 0, m_kills = 0;

    // When each soldier was last in sight; keys are only compared, never followed.
    std::unordered_map<const platform::Transform*, float> m_visibleAt;
    float m_lookRoundUntil = -1e9f;
    int m_lastHealth = 0;
    float m_hurtAt = -1e9f;  // game time it last lost health
    bool m_healing = false;
    bool m_hasCover = false;
    platform::Vector3 m_cover;
    float m_coverAt = -1e9f;
    float m_coverReachedAt = 0;  // game time it last stood away from its cover
    // The soldier the walk is heading for, and how the walk toward it goes.
    platform::Ref<platform::Transform> m_goalSoldier;
    float m_goalBest = 0, m_goalSince = 0;
    float m_directUntil = -1e9f;
    std::vector<std::pair<platform::Ref<platform::Transform>, float>> m_givenUp;  // until when
    // Targets closed in on in vain: not taken as a target again until when.
    std::vector<std::pair<platform::Ref<platform::Transform>, float>> m_ignored;
    platform::Ref<platform::Transform> m_closeTarget;  // the target being closed in on
    float m_closeBest = 0, m_closeSince = 0;           // its nearest distance, since when
    int m_closeHealth = 0;                             // its health then
    AutoPlayerTrail m_trail;
    platform::Ref<platform::Transform> m_route;  // the "PlayerRoute" object, once found
    size_t m_routeNext = 0;                      // its next point to walk to
    float m_routeBest = 0, m_routeSince = 0;     // progress toward that point
    int m_backtrackLeft = 0;
    platform::Vector3 m_backTo;
};

}  // namespace Kestrune
