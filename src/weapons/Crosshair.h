#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "weapons/CrosshairParam.h"
#include "weapons/CrosshairVectors.h"

namespace Kestrune {
class PlayerInventory;
class WeaponAnimationSystem;
}  // namespace Kestrune

namespace Kestrune::UI {

// A four-arm crosshair that opens and closes with the held weapon's animation state: each
// CrosshairParam row scales the arms' scene positions (the rest shape) about the centre, and
// the arms glide to the active state's shape. Hidden while the player aims down the sight.
//
// Cost a frame: O(rows) while the arms move toward a new state, O(1) once they are there.
class Crosshair : public platform::Behaviour {
public:
    platform::Ref<PlayerInventory> inventory;
    platform::Ref<platform::Image> up, down, left, right;
    std::vector<CrosshairParam> crosshairParam;
    std::vector<CrosshairVectors> crosshairVectors;              // filled at start, one per row
    platform::Ref<WeaponAnimationSystem> weaponAnimationSystem;  // of the held weapon, cached
    std::string lastState;  // the state whose shape the arms have reached

    // Moves the arms one frame toward the shape of `state`.
    void Handler(const std::string& state);
    // Shows or hides the four arms together.
    void SetActive(bool active);

    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<Crosshair>& t);
};

}  // namespace Kestrune::UI
