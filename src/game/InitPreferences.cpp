#include "game/InitPreferences.h"

#include "game/AppConstants.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
constexpr int kPlayTokensAtStart = 10;
constexpr int kRecordedLevels = 10;
constexpr int kGuns = 5;

// Marks that this launch's pass has run. The engine lives as long as the program, while the
// scene that holds the component is loaded again at every return to the menu.
struct LaunchPassDone : platform::Subsystem {};
}  // namespace

void InitPreferences::Start() {
    platform::Engine& e = engine();
    if (e.GetSubsystem<LaunchPassDone>() != nullptr)
        return;
    e.AddSubsystem<LaunchPassDone>();
    platform::PlayerPrefs& prefs = platform::PlayerPrefs::Of(e);
    // One transaction: a kill can never leave the "done" flags without the values they vouch
    // for.
    prefs.Batch([&] {
        prefs.SetInt(AppConstants::GamePlayHealth, kPlayTokensAtStart);
        if (!prefs.GetFlag(AppConstants::IS_FIRST_TIME))
            FirstRunPass();
        if (!prefs.GetFlag(AppConstants::IS_UPDATED_1_4))
            UpdatePass();
    });
}

void InitPreferences::FirstRunPass() {
    platform::PlayerPrefs& prefs = platform::PlayerPrefs::Of(engine());
    prefs.SetFlag(AppConstants::IS_FIRST_TIME, true);
    for (int gun = 1; gun <= kGuns; ++gun)
        prefs.SetFlag(AppConstants::Key(AppConstants::IS_LOCKED_GUN, gun), gun == 1);
    for (int gun = 1; gun <= kGuns; ++gun) {
        prefs.SetFlag(AppConstants::Key(AppConstants::ASSAULT_IS_LOCKED_GUN, gun), gun == 1);
    }
    prefs.SetInt(AppConstants::INTERSTITIAL_AD, 0);
    prefs.SetInt(AppConstants::LEVEL_Assault, 1);
    prefs.SetInt(AppConstants::LEVEL_Sniper, 1);
    prefs.SetInt(AppConstants::SCORES, 0);
    prefs.SetInt(AppConstants::TOTAL_STARS, 0);
    for (int level = 1; level <= kRecordedLevels; ++level) {
        prefs.SetInt(AppConstants::Key(AppConstants::LEVEL_STARS, level), 0);
        prefs.SetInt(AppConstants::Key(AppConstants::LEVEL_REMAINING_TIME, level), 0);
    }
    engine().log().Info("Init Prefs");
}

void InitPreferences::UpdatePass() {
    platform::PlayerPrefs& prefs = platform::PlayerPrefs::Of(engine());
    prefs.SetFlag(AppConstants::IS_UPDATED_1_4, true);
    // Writing each gun flag back as a flag turns any value other than 1 into 0.
    for (const std::string* prefix :
         {&AppConstants::IS_LOCKED_GUN, &AppConstants::ASSAULT_IS_LOCKED_GUN}) {
        for (int gun = 1; gun <= kGuns; ++gun) {
            const std::string key = AppConstants::Key(*prefix, gun);
            prefs.SetFlag(key, prefs.GetFlag(key));
        }
    }
    prefs.SetInt(AppConstants::INTERSTITIAL_AD, 0);
    // Reading and writing back creates a missing key with 0.
    auto touch = [&prefs](const std::string& key) { prefs.SetInt(key, prefs.GetInt(key)); };
    touch(AppConstants::LEVEL_Sniper);
    touch(AppConstants::LEVEL_Assault);
    touch(AppConstants::SCORES);
    touch(AppConstants::TOTAL_STARS);
    for (int level = 1; level <= kRecordedLevels; ++level) {
        touch(AppConstants::Key(AppConstants::LEVEL_STARS, level));
        touch(AppConstants::Key(AppConstants::LEVEL_REMAINING_TIME, level));
    }
    engine().log().Info("Update Prefs");
}
