/*
 * Turns a button's object name into a level number, then sets its lock and stars from the unlocked
 * level and the stored star count.
 */
#include "ui/LevelButtonFace.h"

#include <charconv>

#include "game/AppConstants.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"

namespace LevelButtonFace {

std::optional<int32_t> ReadLevel(platform::Component& button) {
    const std::string& name = button.gameObject().name();
    int32_t level = 0;
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data(), end, level);
    // The whole name must be a number: "7a" stops before the end, an empty or too large one sets
    // ec, and "0" parses but is below 1.
    if (ec != std::errc() || ptr != end || level < 1) {
        button.engine().log().Error("level button \"" + name +
                                    "\" must be named with its level number (1, 2, ...)");
        return std::nullopt;
    }
    return level;
}

void Show(platform::Component& button, int32_t level, int32_t unlockedUpTo, platform::Text* stars) {
    // With unlockedUpTo 3, level 3 is open and level 4 is locked.
    const bool locked = unlockedUpTo < level;
    if (platform::Transform* lock = button.transform().GetChild(1))
        lock->gameObject().SetActive(locked);
    if (stars == nullptr)
        return;
    const int32_t won = platform::PlayerPrefs::Of(button.engine())
                            .GetInt(AppConstants::Key(AppConstants::LEVEL_STARS, level));
    // A stored count stays hidden while the level is locked. An open level with 5 stars reads
    // "5/8".
    const bool shown = !locked && won > 0;
    stars->text = shown ? std::to_string(won) + "/8" : "";
    // The row of the stars is the text's parent, with the star icon beside the count.
    if (platform::Transform* row = stars->transform().parent())
        row->gameObject().SetActive(shown);
}

}  // namespace LevelButtonFace
