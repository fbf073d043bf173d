#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"

namespace Kestrune {

// How long a reload takes: one time for a magazine (another when it is empty), or a fixed
// part plus a time per missing bullet.
enum class ReloadType { Default = 0, Sequential = 1 };

// The magazine of one weapon object: bullets in it, bullets in reserve, and timed reloads from
// the reserve. `R` (the Reload action) starts a reload whenever the reserve holds a bullet
// (a full magazine and a running reload included); until its time has passed IsReloading()
// is true, the lock the attack reads before it fires. Every time the weapon object is taken
// out its magazine is topped up 0.2 s later without that lock.
//
// The magazine is refilled all at once at the end of a reload: it never ends above the
// magazine size, and the reserve never goes below 0. Routines stop when the object is put
// away, so a weapon put away mid-reload keeps the lock until its next top-up ends.
//
// Cost: one input read a frame while the object is active; nothing when inactive.
class WeaponReloadSystem : public platform::Behaviour {
public:
    ReloadType reloadType = ReloadType::Default;
    int32_t bulletCount = 0;     // in the magazine
    int32_t clipCount = 0;       // in reserve: bullets, not magazines
    int32_t maxBulletCount = 0;  // magazine size
    int32_t maxClipCount = 0;    // reserve cap, applied when writing ClipCount
    float reloadTime = 0;        // Default, bullets left: seconds [Limit: >= 0]
    float emptyReloadTime = 0;   // Default, magazine empty: seconds [Limit: >= 0]
    float startTime = 0;         // Sequential, fixed part: seconds [Limit: >= 0]
    float iterationTime = 0;     // Sequential, per missing bullet: seconds [Limit: >= 0]
    bool isReloading = false;

    ReloadType W_ReloadType() const { return reloadType; }
    void SetW_ReloadType(ReloadType value) { reloadType = value; }
    bool IsReloading() const { return isReloading; }
    void SetIsReloading(bool value) { isReloading = value; }
    int32_t BulletCount() const { return bulletCount; }
    // Stores at most the magazine size; there is no lower bound.
    void SetBulletCount(int32_t value);
    int32_t ClipCount() const { return clipCount; }
    // Stores at most the reserve cap.
    void SetClipCount(int32_t value);
    int32_t MaxBulletCount() const { return maxBulletCount; }
    void SetMaxBulletCount(int32_t value) { maxBulletCount = value; }
    int32_t MaxClipCount() const { return maxClipCount; }
    void SetMaxClipCount(int32_t value) { maxClipCount = value; }
    bool BulletsIsEmpty() const { return bulletCount <= 0; }
    bool ClipsIsEmpty() const { return clipCount <= 0; }

    // Moves bullets from the reserve into the magazine.
    virtual void ReCalculateAmmo();
    // Starts the reload routine with reloadTime, or emptyReloadTime on an empty magazine.
    virtual void DefaultReload();
    // The take-out top-up: the reload routine after 0.2 s, without the lock.
    virtual void CustomReload();
    // Starts the reload routine with CalculateMaxTime of the current counts.
    virtual void SequentialReload();
    // (maxBulletCount - bulletCount) * iterationTime + startTime, in seconds.
    virtual float CalculateMaxTime(float bulletCount, float maxBulletCount, float startTime,
                                   float iterationTime);
    // Waits `time` seconds, refills, then clears the lock. The caller runs it.
    platform::Routine Reload(float time);

    void OnEnable() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<WeaponReloadSystem>& t);
};

}  // namespace Kestrune
