#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class PlayerPrefs;
}

// The saving and paying of a won mission, as both won screens do it: the play token back, the
// next level unlocked, the level's records improved, the total score over the mode's unlocked
// levels recomputed, the cash paid. All of it is one transaction of the preference store: a
// kill part-way leaves every value as it was before, or all of them written.
struct WonMission {
    std::string counterKey;   // the mode's level counter, "LEVEL_Sniper" or "LEVEL_Assault"
    int32_t level = 1;        // the level won, 1-based
    int32_t stars = 0;        // the mission's stars (1..8)
    int32_t secondsLeft = 0;  // whole seconds left on the countdown when it was won
    int32_t payment = 0;      // cash for this win

    struct Saved {
        int32_t unlocked = 0;    // the mode's level counter after the win
        int64_t scoreSum = 0;    // the sum over levels 1..unlocked of stars × best seconds
        int32_t totalScore = 0;  // what "SCORES" now holds: the screen's running sum
    };

    // Writes everything in one batch. `runningScore` is the screen's running sum before this
    // win; the new sum is added to it and stored as "SCORES". `afterStep`, when set, is called
    // after each step inside the transaction with the step's name ("token", "unlock",
    // "stars", "time", "score", "cash") — a test stops the process there.
    Saved Save(platform::PlayerPrefs& prefs, int32_t runningScore,
               const std::function<void(std::string_view step)>& afterStep = {}) const;
};
