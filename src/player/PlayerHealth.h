#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "player/FallDamage.h"
#include "player/IHealth.h"
#include "player/KillCam.h"
#include "player/RegenirationSettings.h"

namespace Kestrune {

class FPController;

// The player's hit points: damage, the damage overlay, fall damage, regeneration after a quiet
// spell, and the death sequence (controls locked, the death camera, the death event, and in an
// Assault mission the Game Over screen 3 s later).
class PlayerHealth : public platform::Behaviour, public IHealth {
public:
    int health = 100;
    int maxHealth = 100;
    int startHealth = 100;
    std::vector<Kestrune::FallDamage> fallDamages;
    platform::Event onDeadEvent;
    Kestrune::KillCam killCam;
    platform::Ref<platform::Image> damageImage;
    bool useRegeniration = true;
    RegenirationSettings regenerationSettings;

    int Health() const override { return health; }
    void SetHealth(int value) override { health = value; }
    int MaxHealth() const override { return maxHealth; }
    void SetMaxHealth(int value) override { maxHealth = value; }
    bool IsAlive() const override { return health > 0; }
    void TakeDamage(int damage) override;
    float HealthPercent() const {
        return static_cast<float>(health) / static_cast<float>(maxHealth) * 100.0f;
    }
    Kestrune::KillCam& KillCam() { return killCam; }

    void Start() override;
    void Update() override;

    virtual void HealthHandler();
    virtual void OnDead();
    virtual void FallDamage(bool isGrounded);
    // Back to full health. A dead player lives again at once: the death camera gives the view
    // back, the controls are unlocked and the death's routines still waiting end nothing.
    void Revive();

    bool isDead() const { return isStarting; }
    float lastHeight() const { return lastHeightPosition; }

    static void Reflect(platform::TypeBuilder<PlayerHealth>& t);

private:
    void UpdateDamageImage();
    void HealthRegeneration();
    platform::Routine Regenerate(RegenirationSettings settings);
    platform::Routine AssaultDead();
    void ReportPeriodically();
    void TakeDamageByName(int32_t damage) { TakeDamage(damage); }

    platform::Ref<FPController> controller;
    platform::Ref<platform::CharacterController> characterController;
    float lastHeightPosition = 0;
    bool isStarting = false;
    bool regCall = false;
    int m_life = 0;  // counts revivals; a death routine of an earlier life does nothing
    platform::RoutineHandle m_regeneration;
    double m_nextReport = 0;
};

}  // namespace Kestrune
