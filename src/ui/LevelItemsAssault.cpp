/*
 * Reads its number at wake-up and draws itself once in Start, so a later change of the stored
 * counter is not picked up here.
 */
#include "ui/LevelItemsAssault.h"

#include "game/AppConstants.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/LevelButtonFace.h"

void LevelItemsAssault::Awake() {
    level = LevelButtonFace::ReadLevel(*this).value_or(0);
}

void LevelItemsAssault::Start() {
    if (level == 0)
        return;
    const int32_t unlocked =
        platform::PlayerPrefs::Of(engine()).GetInt(AppConstants::LEVEL_Assault);
    LevelButtonFace::Show(*this, level, unlocked, stars.get());
}
