#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

// Marks the player's object so others can reach it through the game state.
class Player : public platform::Behaviour {
public:
    void Awake() override;

    // Hands the controls to the player (true) or takes them away (false). While a screen stands
    // in front of the play (pause, Game Over, mission won) the player neither walks nor looks
    // and the cursor is free for the screen's buttons. A dead player's controls stay locked, as
    // the health component set them.
    void SetControlsActive(bool active);

    static void Reflect(platform::TypeBuilder<Player>&) {}
};
