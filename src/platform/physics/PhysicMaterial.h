#pragma once

#include <memory>
#include <string>

namespace platform {

// Surface properties shared by any number of colliders (Collider::sharedMaterial). Readers take
// a collider without material as an empty pointer, never as a material with an empty name.
class PhysicMaterial {
public:
    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string n, float friction = 0.6f, float bounce = 0)
        : name(std::move(n)), dynamicFriction(friction), bounciness(bounce) {}

    std::string name;
    // Coefficient of friction [Limit: >= 0]; 0 is ice.
    float dynamicFriction = 0.6f;
    // Restitution [Limit: 0..1]; 1 bounces back with no loss.
    float bounciness = 0;

    // The project-wide material of that name, created with default values on first use, so
    // that scene data can name materials ("Metal", "Wood") and code can tune them once.
    static std::shared_ptr<PhysicMaterial> Named(const std::string& name);
};

}  // namespace platform
