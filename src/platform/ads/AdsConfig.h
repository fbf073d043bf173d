#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

class Log;

// How a local ad service fails on purpose, so that every path of the game's ad code can be
// played and tested.
enum class AdFailure {
    None,
    NoFill,          // loads end in "No fill"
    NetworkError,    // loads end in "Network error"
    InternalError,   // loads end in "Internal error"
    InvalidRequest,  // loads end in "Invalid request"
    ShowError,       // loads succeed, the show fails (video service: result Failed)
};

// How one kind of ad fills: the share of loads that get an ad, the seconds a load takes and
// a failure forced on every load.
struct AdFill {
    std::string unitId;     // ad network unit id (empty for video placements)
    float fillRate = 1;     // [Limit: 0..1]
    float loadSeconds = 1;  // unscaled seconds [Limit: 0..600]
    AdFailure failure = AdFailure::None;
    bool rewarded = false;  // video placements: runs its length to reward, skip forfeits it
};

// A poster of another title, drawn by code as the local services' ad.
struct AdPoster {
    std::string title;
    std::string tagline;
    std::string icon = "star";  // a sprite of the UI sprite library
    Color background{0.1f, 0.12f, 0.2f, 1};
    Color accent{0.95f, 0.7f, 0.2f, 1};
    std::string storePage;  // a key of AdsConfig::storePages
};

// config/ads.json: the ids of both ad services, how the local services fill and fail, the
// posters they show and the store pages of the other titles. A phone build reads the same
// ids; the rest is for the desktop's local services.
struct AdsConfig {
    bool enabled = false;  // false: the file was missing or bad, and no ad is ever ready

    std::string networkAppId;
    std::string testDeviceId;  // the one device, besides emulators, that gets test ads
    AdFill interstitial;
    AdFill rewardedVideo;
    AdFill banner;

    std::string videoGameId;
    std::map<std::string, AdFill, std::less<>> placements;  // video service, by name

    float interstitialSeconds = 5;  // until a full-screen ad can be closed [Limit: 0..120]
    float rewardedSeconds = 15;     // length of a rewarded video [Limit: 0.1..600]
    uint32_t seed = 1;              // the local services' fill draws

    std::vector<AdPoster> posters;                               // at least one
    std::map<std::string, std::string, std::less<>> storePages;  // title -> address

    // Reads the JSON text of the file. Throws DataError naming `label` and the place in it
    // (line and column for bad JSON, the key path for a bad value; unknown keys are errors).
    static AdsConfig Parse(std::string_view text, const std::string& label);
    // Reads the file; on any fault, logs the one message and returns a config with ads off.
    static AdsConfig Load(const std::filesystem::path& path, const std::string& label, Log& log);
};

}  // namespace platform
