/*
 * Moves bullets from the reserve to the magazine after a delay, run as a coroutine. A key press
 * and the weapon being taken out both end in Reload(), which waits, calls ReCalculateAmmo() and
 * releases the lock; they differ in the delay and in whether the lock is set first. Two events,
 * "reload" and "reloaded", frame the wait in the log.
 */
#include "weapons/WeaponReloadSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "player/InputManager.h"

namespace Kestrune {

namespace {
constexpr float kTopUpTime = 0.2f;  // after taking the weapon out
}  // namespace

void WeaponReloadSystem::SetBulletCount(int32_t value) {
    // With a magazine size of 30, 45 is stored as 30. The cap is read at the call, so the size has
    // to be set before the count.
    bulletCount = std::min(maxBulletCount, value);
}

void WeaponReloadSystem::SetClipCount(int32_t value) {
    clipCount = std::min(maxClipCount, value);
}

void WeaponReloadSystem::OnEnable() {
    CustomReload();
}

void WeaponReloadSystem::Update() {
    const InputManager* actions = InputManager::Instance.get();
    if (actions == nullptr || !actions->Reload() || clipCount < 1)
        return;
    // The lock is set before the routine starts, so its "reload" event reports "locked" as true.
    isReloading = true;
    if (reloadType == ReloadType::Default)
        DefaultReload();
    else
        SequentialReload();
}

void WeaponReloadSystem::DefaultReload() {
    StartCoroutine(Reload(bulletCount <= 0 ? emptyReloadTime : reloadTime));
}

void WeaponReloadSystem::SequentialReload() {
    StartCoroutine(
        Reload(CalculateMaxTime(static_cast<float>(bulletCount), static_cast<float>(maxBulletCount),
                                startTime, iterationTime)));
}

void WeaponReloadSystem::CustomReload() {
    StartCoroutine(Reload(kTopUpTime));
}

float WeaponReloadSystem::CalculateMaxTime(float bullets, float maxBullets, float fixedTime,
                                           float perBullet) {
    // With 10 of 30 bullets, 0.5 s a bullet and a fixed 1 s: (30 - 10) * 0.5 + 1 = 11 s.
    return (maxBullets - bullets) * perBullet + fixedTime;
}

platform::Routine WeaponReloadSystem::Reload(float time) {
    engine().events().Emit({{"ev", "reload"},
                            {"object", gameObject().name()},
                            {"time", time},
                            {"locked", isReloading}});
    co_await platform::WaitForSeconds{time};
    // The refill comes before the unlock, so the magazine is already full when IsReloading() turns
    // false.
    ReCalculateAmmo();
    isReloading = false;
    engine().events().Emit({{"ev", "reloaded"},
                            {"object", gameObject().name()},
                            {"bullets", bulletCount},
                            {"clips", clipCount}});
}

void WeaponReloadSystem::ReCalculateAmmo() {
    // With 12 of 30 bullets 18 are missing: a reserve of 10 gives 22 and 0, a reserve of 40 gives
    // 30 and 22.
    const int32_t missing = maxBulletCount - bulletCount;
    if (clipCount < missing) {
        bulletCount += clipCount;
        clipCount = 0;
    } else {
        bulletCount = maxBulletCount;
        clipCount -= missing;
    }
}

void WeaponReloadSystem::Reflect(platform::TypeBuilder<WeaponReloadSystem>& t) {
    t.Field("reloadType", &WeaponReloadSystem::reloadType)
        .Field("bulletCount", &WeaponReloadSystem::bulletCount)
        .Field("clipCount", &WeaponReloadSystem::clipCount)
        .Field("maxBulletCount", &WeaponReloadSystem::maxBulletCount)
        .Field("maxClipCount", &WeaponReloadSystem::maxClipCount)
        .Field("reloadTime", &WeaponReloadSystem::reloadTime)
        .Field("emptyReloadTime", &WeaponReloadSystem::emptyReloadTime)
        .Field("startTime", &WeaponReloadSystem::startTime)
        .Field("iterationTime", &WeaponReloadSystem::iterationTime)
        .Field("isReloading", &WeaponReloadSystem::isReloading);
}

}  // namespace Kestrune
