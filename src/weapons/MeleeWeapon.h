#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "weapons/WeaponHitParams.h"

namespace platform {
class Collision;
}

namespace Kestrune {

// A striking object with a collider (a knife, a rifle butt). Every contact that begins damages
// the object touched through its IHealth, knocks its rigid body back against that object's own
// forward direction, and leaves the surface effects. There is no cool-down and no team test.
class MeleeWeapon : public platform::Behaviour {
public:
    int32_t damage = 0;
    float force = 0;  // impulse on the body touched, newton-seconds
    std::vector<WeaponHitParams> weaponHitSurface;

    int32_t Damage() const { return damage; }
    void SetDamage(int32_t v) { damage = v; }
    float Force() const { return force; }
    void SetForce(float v) { force = v; }
    std::vector<WeaponHitParams>& WeaponHitSurface() { return weaponHitSurface; }
    platform::AudioSource* AudioSource() const { return audioSource.get(); }
    void SetAudioSource(platform::AudioSource* v) { audioSource = v; }

    void Start() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    static void Reflect(platform::TypeBuilder<MeleeWeapon>& t);

private:
    platform::Ref<platform::AudioSource> audioSource;
};

}  // namespace Kestrune
