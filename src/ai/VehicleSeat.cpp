/*
 * Keeps a soldier in a car's seat and links their fates. Each LateUpdate kills him if the car is
 * wrecked or gone, gives up the seat if he is dead, and otherwise places him. Start opens this
 * cycle and LeaveSeat ends it for good.
 */
#include "ai/VehicleSeat.h"

#include "ai/AiS.h"
#include "ai/customDamage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void VehicleSeat::Start() {
    m_health = GetComponent<Kestrune::IHealth>();
    m_seated = vehicle && m_health;
}

// AiS moves the car in Update, so following here uses the car's position of the same frame.
void VehicleSeat::LateUpdate() {
    if (!m_seated)
        return;
    Kestrune::IHealth& health = *m_health;
    platform::GameObject* car = vehicle.get();
    const customDamage* body = car != nullptr ? car->GetComponent<customDamage>() : nullptr;
    // A car without customDamage counts as whole for as long as it exists.
    const bool wrecked = car == nullptr || (body != nullptr && !body->IsAlive());
    if (health.IsAlive() && wrecked)
        health.TakeDamage(health.Health());
    if (!health.IsAlive()) {
        LeaveSeat();
        return;
    }
    Follow(*car);
}

void VehicleSeat::Follow(const platform::GameObject& car) {
    const platform::Transform& frame = car.transform();
    transform().SetPositionAndRotation(frame.TransformPoint(seat), frame.rotation());
}

void VehicleSeat::LeaveSeat() {
    m_seated = false;
    // The car may already be gone; if it still exists, it loses its driver and rolls out.
    if (platform::GameObject* car = vehicle.get()) {
        if (auto* drive = car->GetComponent<AiS>())
            drive->Park();
    }
}

void VehicleSeat::Reflect(platform::TypeBuilder<VehicleSeat>& t) {
    t.Field("vehicle", &VehicleSeat::vehicle).Field("seat", &VehicleSeat::seat);
}
