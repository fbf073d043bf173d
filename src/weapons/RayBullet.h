#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DataAsset.h"
#include "platform/data/RecordFields.h"
#include "platform/math/Vector3.h"
#include "weapons/WeaponHitParams.h"

namespace platform {
class AudioSource;
class Engine;
class GameObject;
}  // namespace platform

namespace Kestrune {

// One trigger pull of a ray weapon, as the weapon (or a soldier) hands it over.
struct RayShot {
    platform::Vector3 origin;     // world, metres: the muzzle or the eye
    platform::Vector3 direction;  // world; need not be unit length [Limit: not zero]
    // Who fires: its own collider is left out of the rays. May be null.
    const platform::GameObject* shooter = nullptr;
    // Impact sounds play here, on the shooter's source; may be null (no sound).
    platform::AudioSource* audioSource = nullptr;
    // Only targets whose hit object carries this tag take damage; empty = anything with
    // health. Barrels go off whatever this says.
    std::string_view targetTag;
};

// What one shot did, for the shooter's hit and kill markers.
struct RayShotResult {
    int damaged = 0;  // rays that hurt something with health
    int killed = 0;   // of those, rays that left it at 0 health or below
    int barrels = 0;  // rays that set off a barrel
};

// The invisible bullet of a ray weapon, a shared data asset (assets/data/bullets/<Name>.json,
// type "RayBullet"): damage per ray, pellets per shot and their spread, the surface table of
// its hit effects, and how far and hard its rays reach.
//
// model, caliber and type describe the bullet for people; nothing reads them. In the file the
// type is written "bulletType", since "type" names the asset type there.
class RayBullet : public platform::DataAsset {
public:
    static constexpr int kMaxPellets = 64;  // rays per shot at most, whatever the data says
    // Every layer but "Ignore Raycast".
    static constexpr uint32_t kRayLayers = ~(1u << 2);

    std::string model;
    std::string caliber;
    std::string type;
    int32_t damage = 0;  // per ray that hits
    // Half-width in degrees of the random pellet deviation, used with more than one pellet.
    float variance = 0;
    int32_t numberbullet = 1;  // rays per shot [Limit: 1..kMaxPellets; others are clamped]
    std::vector<WeaponHitParams> bulletHitEffects;
    float range = 100;  // ray length, metres [Limit: > 0]
    // Push on a hit rigid body along the ray, newtons over one physics step [Limit: >= 0].
    float force = 0;

    const std::string& Model() const { return model; }
    void SetModel(std::string v) { model = std::move(v); }
    const std::string& Caliber() const { return caliber; }
    void SetCaliber(std::string v) { caliber = std::move(v); }
    const std::string& Type() const { return type; }
    void SetType(std::string v) { type = std::move(v); }
    int32_t Damage() const { return damage; }
    void SetDamage(int32_t v) { damage = v; }
    float Variance() const { return variance; }
    void SetVariance(float v) { variance = v; }
    int32_t Numberbullet() const { return numberbullet; }
    void SetNumberbullet(int32_t v) { numberbullet = v; }
    const std::vector<WeaponHitParams>& BulletHitEffects() const { return bulletHitEffects; }

    // Fires one shot: numberbullet rays from shot.origin, each turned by up to `variance`
    // degrees when there is more than one. Every ray that hits leaves its surface effects
    // (WeaponHit::OnRay), damages the nearest IHealth up the object hit and its parents, sets
    // off a "Barrel" (its nearest Grenade the same way) at once and pushes a hit rigid body.
    // Returns how many rays hit something; `result`, when given, adds what they did.
    //
    // Cost: O(pellets) closest-hit rays, plus the effects of each hit.
    int Fire(platform::Engine& engine, const RayShot& shot, RayShotResult* result = nullptr) const;

    static void Describe(platform::RecordFields<RayBullet>& f);

private:
    platform::Vector3 PelletDirection(platform::Engine& engine, platform::Vector3 forward,
                                      int pellets) const;
};

}  // namespace Kestrune
