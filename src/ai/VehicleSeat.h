#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector3.h"
#include "player/IHealth.h"

class AiS;
class customDamage;

// Seats its object - a soldier - in a vehicle that is not its parent, so the soldier keeps its
// own place in the level (a counted enemy among the level's enemies) while it rides. Each frame
// after the vehicle has moved, the soldier is put at `seat` (in the vehicle's local frame,
// metres) facing the vehicle's way.
//
// What happens to one reaches the other once: a wrecked or vanished vehicle kills its living
// occupant (all his health at once, so his own death - and its one point on the enemy
// counter - follows); a dead occupant stops riding, and his vehicle, without its driver, rolls
// to a stop (AiS::Park).
//
// Cost a frame: constant (a transform copy and two flag reads).
class VehicleSeat : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> vehicle;
    platform::Vector3 seat;  // in the vehicle's frame, metres

    void Start() override;
    void LateUpdate() override;

    static void Reflect(platform::TypeBuilder<VehicleSeat>& t);

private:
    void Follow(const platform::GameObject& car);
    void LeaveSeat();

    platform::Ref<Kestrune::IHealth> m_health;
    bool m_seated = false;
};
