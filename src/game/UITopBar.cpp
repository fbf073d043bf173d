/*
 * Copies three stored integers from the preference store into the strip's texts; a text that is
 * not set is skipped and the others are still filled.
 */
#include "game/UITopBar.h"

#include <string>

#include "game/AppConstants.h"
#include "platform/prefs/PlayerPrefs.h"

void UITopBar::Refresh() {
    platform::PlayerPrefs& prefs = platform::PlayerPrefs::Of(engine());
    if (score)
        score->text = std::to_string(prefs.GetInt(AppConstants::SCORES));
    if (coins)
        coins->text = std::to_string(prefs.GetInt(AppConstants::TOTAL_STARS));
    if (Health)
        Health->text = std::to_string(prefs.GetInt(AppConstants::GamePlayHealth));
}
