/*
 * Registers the player with the game state on waking, and switches movement and mouse look.
 */
#include "game/Player.h"

#include "game/GameManager.h"
#include "player/FPController.h"
#include "player/IHealth.h"

void Player::Awake() {
    GameManager::player = this;
}

void Player::SetControlsActive(bool active) {
    Kestrune::FPController* controller = GetComponent<Kestrune::FPController>();
    if (controller == nullptr)
        return;
    const Kestrune::IHealth* health = GetComponent<Kestrune::IHealth>();
    // Without a health component the player counts as alive. The cursor below follows active even
    // for a dead player.
    if (health == nullptr || health->IsAlive())
        controller->lockMovement = !active;
    controller->MouseLook().SetCursorLock(transform(), active);
}
