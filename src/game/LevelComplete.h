#pragma once

#include "game/WonScreen.h"
#include "platform/core/Routine.h"

// The Sniper mission-won screen: a panel (Des) for 3 s, then the result panel and an ad. Every
// showing saves the win under "LEVEL_Sniper" and pays 8000.
class LevelComplete : public WonScreen {
public:
    static constexpr int32_t kPayment = 8000;

    platform::Ref<platform::GameObject> Des;

    void Start() override;
    void OnEnable() override;

    static void Reflect(platform::TypeBuilder<LevelComplete>& t);

private:
    platform::Routine Reveal();
};
