#pragma once

#include "game/WonScreen.h"

// The Assault mission-won screen: every showing saves the win under "LEVEL_Assault", pays 500
// for each enemy of the level and asks for an ad.
class LevelCompleteAssault : public WonScreen {
public:
    static constexpr int32_t kPaymentPerEnemy = 500;

    void OnEnable() override;

    static void Reflect(platform::TypeBuilder<LevelCompleteAssault>& t) { t.Base<WonScreen>(); }
};
