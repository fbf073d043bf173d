/*
 * Drives the pause menu from one flag, isActive. A Menu press seen in Update calls Toggle, which
 * flips the flag and then brings the canvases, the movement lock, the cursor and, if asked, game
 * time into line with it.
 */
#include "weapons/CanvasManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "player/FPController.h"
#include "player/IHealth.h"
#include "player/InputManager.h"

namespace Kestrune {

// Applies the flag to the menu alone; the HUD, the cursor and game time are first set by a toggle.
void CanvasManager::Start() {
    if (menuCanvas)
        menuCanvas->gameObject().SetActive(isActive);
}

IHealth* CanvasManager::PlayerHealth() const {
    return playerController ? playerController->gameObject().GetComponent<IHealth>() : nullptr;
}

void CanvasManager::Update() {
    const InputManager* input = InputManager::Instance.get();
    if (input != nullptr && input->Menu())
        Toggle();
}

void CanvasManager::Toggle() {
    isActive = !isActive;
    if (menuCanvas)
        menuCanvas->gameObject().SetActive(isActive);
    if (hudCanvas)
        hudCanvas->gameObject().SetActive(!isActive);
    if (playerController) {
        // A dead player stays as its health left it: locked.
        const IHealth* health = PlayerHealth();
        // A player without a health component counts as not alive here, so the movement lock is
        // left untouched.
        if (health != nullptr && health->IsAlive())
            playerController->lockMovement = isActive;
        // The cursor follows the menu even for a dead player, who still needs it to use the menu.
        playerController->m_MouseLook.SetCursorLock(playerController->transform(), !isActive);
    }
    // Closing the menu sets the scale to 1, whatever it was before opening.
    if (pauseGame)
        engine().SetTimeScale(isActive ? 0.0f : 1.0f);
    if (engine().events().enabled())
        engine().events().Emit({{"ev", "pause_menu"}, {"value", isActive}});
}

void CanvasManager::Reflect(platform::TypeBuilder<CanvasManager>& t) {
    t.Field("playerController", &CanvasManager::playerController)
        .Field("menuCanvas", &CanvasManager::menuCanvas)
        .Field("hudCanvas", &CanvasManager::hudCanvas)
        .Field("pauseGame", &CanvasManager::pauseGame)
        .Field("isActive", &CanvasManager::isActive)
        .Method("Toggle", &CanvasManager::Toggle);
}

}  // namespace Kestrune
