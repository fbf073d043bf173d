#pragma once

#include <string>

// The keys of everything the game keeps between launches. Per-level and per-gun keys are a
// prefix followed by the decimal number ("LEVEL_STARS7", "IS_LOCKED_GUN3"): use Key().
struct AppConstants {
    inline static const std::string IS_FIRST_TIME = "IS_FIRST_TIME";
    inline static const std::string IS_UPDATED_1_4 = "IS_UPDATED_1_4";
    inline static const std::string INTERSTITIAL_AD = "INTERSTITIAL_AD";
    inline static const std::string LEVEL_Sniper = "LEVEL_Sniper";
    inline static const std::string LEVEL_Assault = "LEVEL_Assault";
    inline static const std::string TDM = "TDM";
    inline static const std::string GamePlayHealth = "GamePlayHealth";
    inline static const std::string IS_LOCKED_GUN = "IS_LOCKED_GUN";
    inline static const std::string IS_LOCKED_GUN1 = "IS_LOCKED_GUN1";
    inline static const std::string IS_LOCKED_GUN2 = "IS_LOCKED_GUN2";
    inline static const std::string IS_LOCKED_GUN3 = "IS_LOCKED_GUN3";
    inline static const std::string IS_LOCKED_GUN4 = "IS_LOCKED_GUN4";
    inline static const std::string IS_LOCKED_GUN5 = "IS_LOCKED_GUN5";
    inline static const std::string ASSAULT_IS_LOCKED_GUN = "Assault_IS_LOCKED_GUN";
    inline static const std::string ASSAULT_IS_LOCKED_GUN1 = "Assault_IS_LOCKED_GUN1";
    inline static const std::string ASSAULT_IS_LOCKED_GUN2 = "Assault_IS_LOCKED_GUN2";
    inline static const std::string ASSAULT_IS_LOCKED_GUN3 = "Assault_IS_LOCKED_GUN3";
    inline static const std::string ASSAULT_IS_LOCKED_GUN4 = "Assault_IS_LOCKED_GUN4";
    inline static const std::string ASSAULT_IS_LOCKED_GUN5 = "Assault_IS_LOCKED_GUN5";
    // The Assault gun equipped in the armory (1..5), so that a later launch starts with it.
    inline static const std::string ASSAULT_EQUIPPED_GUN = "Assault_EQUIPPED_GUN";
    inline static const std::string LEVEL_STARS = "LEVEL_STARS";
    inline static const std::string LEVEL_REMAINING_TIME = "LEVEL_REMAINING_TIME";
    inline static const std::string TOTAL_STARS = "TOTAL_STARS";
    inline static const std::string SCORES = "SCORES";

    // A prefix key followed by its number, without leading zeros or separator.
    static std::string Key(const std::string& prefix, int number) {
        return prefix + std::to_string(number);
    }
};
