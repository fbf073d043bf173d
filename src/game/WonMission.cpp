#include "game/WonMission.h"

#include <algorithm>
#include <limits>

#include "game/AppConstants.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
constexpr int32_t kMaxScoredLevel = 1000;

// The stored values are 32-bit: a sum beyond that range is kept at its end, not wrapped.
int32_t Clamp32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
}  // namespace

WonMission::Saved WonMission::Save(platform::PlayerPrefs& prefs, int32_t runningScore,
                                   const std::function<void(std::string_view)>& afterStep) const {
    auto step = [&afterStep](std::string_view name) {
        if (afterStep)
            afterStep(name);
    };
    Saved saved;
    prefs.Batch([&] {
        const std::string& health = AppConstants::GamePlayHealth;
        prefs.SetInt(health, Clamp32(int64_t{prefs.GetInt(health)} + 1));
        step("token");

        // Replaying an older level unlocks nothing.
        const int32_t counter = prefs.GetInt(counterKey);
        if (level >= counter)
            prefs.SetInt(counterKey, Clamp32(int64_t{counter} + 1));
        step("unlock");

        // The two records are kept apart: a better time with fewer stars is still a record.
        const std::string starsKey = AppConstants::Key(AppConstants::LEVEL_STARS, level);
        if (prefs.GetInt(starsKey) < stars)
            prefs.SetInt(starsKey, stars);
        step("stars");
        const std::string timeKey = AppConstants::Key(AppConstants::LEVEL_REMAINING_TIME, level);
        if (prefs.GetInt(timeKey) < secondsLeft)
            prefs.SetInt(timeKey, secondsLeft);
        step("time");

        saved.unlocked = prefs.GetInt(counterKey);
        // A counter far past the last level (edited by hand) must not make this a long loop
        // of reads; the levels beyond the modes' 36 hold no records anyway.
        const int32_t last = std::min(saved.unlocked, kMaxScoredLevel);
        for (int32_t k = 1; k <= last; ++k) {
            saved.scoreSum +=
                int64_t{prefs.GetInt(AppConstants::Key(AppConstants::LEVEL_STARS, k))} *
                prefs.GetInt(AppConstants::Key(AppConstants::LEVEL_REMAINING_TIME, k));
        }
        saved.totalScore = Clamp32(int64_t{runningScore} + saved.scoreSum);
        prefs.SetInt(AppConstants::SCORES, saved.totalScore);
        step("score");

        const std::string& cash = AppConstants::TOTAL_STARS;
        prefs.SetInt(cash, Clamp32(int64_t{prefs.GetInt(cash)} + payment));
        step("cash");
    });
    return saved;
}
