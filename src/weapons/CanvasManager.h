#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace Kestrune {

class FPController;
class IHealth;

// The pause toggle of the in-game interface: each press of the Menu action (Escape, the
// Android back key, the touch HUD's pause button) swaps the HUD for the menu and back. While
// the menu shows, a living player is frozen (movement and look), the cursor is free and, with
// pauseGame, game time stops.
//
// Cost a frame: one input read.
class CanvasManager : public platform::Behaviour {
public:
    platform::Ref<FPController> playerController;
    platform::Ref<platform::Transform> menuCanvas;
    platform::Ref<platform::Transform> hudCanvas;
    bool pauseGame = false;  // also stop game time while the menu shows
    bool isActive = false;   // the menu shows

    // Swaps the menu and the HUD, as a press of Menu does.
    void Toggle();

    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<CanvasManager>& t);

private:
    IHealth* PlayerHealth() const;
};

}  // namespace Kestrune
