/*
 * Picks the mode's list and returns a pointer into it, valid only while that list is unchanged.
 */
#include "ui/LevelBriefings.h"

const std::string* LevelBriefings::TextFor(GAME_MODE mode, int32_t level) const {
    const std::vector<std::string>& list = mode == GAME_MODE::Assault ? Assault : Sniper;
    // Checked before the subtraction below: level 0 would otherwise wrap to a huge index.
    if (level < 1 || level > static_cast<int32_t>(list.size()))
        return nullptr;
    return &list[static_cast<size_t>(level - 1)];
}
