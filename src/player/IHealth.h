#pragma once

namespace Kestrune {

// What every damageable thing offers; damage dealers talk to this only.
class IHealth {
public:
    virtual ~IHealth() = default;
    virtual int Health() const = 0;
    virtual void SetHealth(int value) = 0;
    virtual int MaxHealth() const = 0;
    virtual void SetMaxHealth(int value) = 0;
    virtual bool IsAlive() const = 0;
    virtual void TakeDamage(int damage) = 0;
};

}  // namespace Kestrune
