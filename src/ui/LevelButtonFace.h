#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

// What a level button shows: its number (read from the button's object name), its lock overlay
// (the button's second child) and the best stars won on that level number.
namespace LevelButtonFace {

// The level number named by the button's object ("7"); nullopt, reported with the object's
// name, for any other name.
std::optional<int32_t> ReadLevel(platform::Component& button);
// Shows the lock overlay when `unlockedUpTo` is below `level`; shows the stars won on the
// level in `stars` (when given) and its parent, the stars row, only when the level is unlocked
// and has been won.
void Show(platform::Component& button, int32_t level, int32_t unlockedUpTo, platform::Text* stars);

}  // namespace LevelButtonFace
