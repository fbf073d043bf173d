#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

// The mission briefings of the menu scene: one list for Assault and one for every other mode,
// entry n - 1 for level n. Scene data written from the level table.
class LevelBriefings : public platform::Behaviour {
public:
    std::vector<std::string> Sniper;
    std::vector<std::string> Assault;

    // The briefing of `level` in `mode` (the Sniper list for any mode but Assault); nullptr
    // when the list has no such level.
    const std::string* TextFor(GAME_MODE mode, int32_t level) const;

    static void Reflect(platform::TypeBuilder<LevelBriefings>& t) {
        t.Field("Sniper", &LevelBriefings::Sniper).Field("Assault", &LevelBriefings::Assault);
    }
};
