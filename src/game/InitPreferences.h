#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

// The launch pass over the saved progress: gives the player 10 play tokens, writes the
// first-run defaults and runs the one-time update pass, all in one transaction. It runs when
// its scene first starts in a launch of the program; later starts of that scene (every return
// to the menu) leave the store alone, so tokens spent in this launch stay spent.
class InitPreferences : public platform::Behaviour {
public:
    void Start() override;

    static void Reflect(platform::TypeBuilder<InitPreferences>&) {}

private:
    void FirstRunPass();
    void UpdatePass();
};
