#pragma once

#include <functional>
#include <string>

namespace platform {

// What a rewarded video hands out; the game may ignore it.
struct AdReward {
    std::string type;
    double amount = 0;
};

// The callbacks of one network ad, set by the game ("subscribing") before it loads the ad. The
// network calls them on the game thread, from AdNetwork::Update. An empty one is skipped.
// Interstitials and banners use loaded, failed, opening, closed and leaving; rewarded videos
// add started and rewarded.
struct AdEvents {
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdStarted;
    std::function<void()> OnAdClosed;
    std::function<void(const AdReward&)> OnAdRewarded;
    std::function<void()> OnAdLeavingApplication;
};

}  // namespace platform
