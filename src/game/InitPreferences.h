#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

// Writes the first-run defaults and runs the one-time update pass when its scene starts, and
// gives the player 10 play tokens at every start.
class InitPreferences : public platform::Behaviour {
public:
    void Start() override;

    static void Reflect(platform::TypeBuilder<InitPreferences>&) {}

private:
    void FirstRunPass();
    void UpdatePass();
};
