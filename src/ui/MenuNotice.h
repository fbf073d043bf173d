#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"

// A line of the main menu that tells the player why the last mission could not be started
// (the game state's menuNotice); it is blank when the last one started. Sits on a text element.
class MenuNotice : public platform::Behaviour {
public:
    void OnEnable() override;

    static void Reflect(platform::TypeBuilder<MenuNotice>&) {}
};
