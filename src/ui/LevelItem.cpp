/*
 * Reads the level number once at wake-up, then redraws lock state and stars on each enable; level
 * 0 (no readable number) draws nothing.
 */
#include "ui/LevelItem.h"

#include "game/AppConstants.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/LevelButtonFace.h"

void LevelItem::Awake() {
    level = LevelButtonFace::ReadLevel(*this).value_or(0);
}

void LevelItem::OnEnable() {
    if (level == 0)
        return;
    const int32_t unlocked = platform::PlayerPrefs::Of(engine()).GetInt(AppConstants::LEVEL_Sniper);
    LevelButtonFace::Show(*this, level, unlocked, stars.get());
}
