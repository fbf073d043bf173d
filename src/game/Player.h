#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

// Marks the player's object so others can reach it through the game state.
class Player : public platform::Behaviour {
public:
    void Awake() override;
    static void Reflect(platform::TypeBuilder<Player>&) {}
};
