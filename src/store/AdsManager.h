#pragma once

#include <memory>
#include <string>

#include "game/Singleton.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/VideoAdService.h"
#include "platform/data/TypeBuilder.h"

namespace platform {
class AdServices;
}

// The one object through which the game shows ads: full-screen interstitials at screen changes
// and rewarded videos, each tried on one of the two ad services and then on the other. A
// finished rewarded video from either service goes to GameManager::OnRewardedVideoAdCompleted;
// this object grants nothing itself. It lives across scenes (a Singleton), placed in the first
// scene.
//
// The ad network's interstitial and rewarded video are loaded once, at start-up: once shown
// (or failed) they are not loaded again, and later shows come from the video-ad service alone.
// The ids come from config/ads.json (through the ad services), not from scene data.
//
// Cost: every call is O(1).
class AdsManager : public Singleton<AdsManager> {
public:
    // The placement of the video-ad service for rewarded videos.
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    std::unique_ptr<platform::BannerView> bannerView;
    std::unique_ptr<platform::InterstitialAd> interstitial;
    platform::RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the network's own object
    inline static std::string outputMessage;

    std::string AndroidInstID;
    std::string AndroidBannerID;
    std::string AndroidRewardedID;
    std::string AndroidAppID;
    std::string IosInstID, IosRewID, IosAppID;  // the other phone platform; not used here
    std::string VideoAdAppIdIOS;                // the other phone platform; not used here
    std::string VideoAdAppIdAndroid;
    std::string AppId;

    static void SetOutputMessage(std::string message) { outputMessage = std::move(message); }

    ~AdsManager() override;

    // Start-up, once: both services initialised, the network's interstitial and rewarded video
    // requested.
    void Start() override;

    // The video-ad service's default placement if ready, else the network's interstitial if
    // loaded, else nothing.
    void ShowInterstitial();
    // The same in the other order.
    void ShowInterstitialAdmob();
    // The video-ad service's rewarded placement if ready (its result to HandleShowResult), else
    // the network's rewarded video if loaded, else nothing: no reward, no message.
    void ShowRewVideo();
    void RequestAdmobBoth();
    void ShowBanner();
    void HideBanner();

    // The ad request every load sends.
    platform::AdRequest CreateAdRequest() const;
    // Finished: the reward, through the game state; skipped or failed: nothing.
    void HandleShowResult(platform::ShowResult result);

    // The ad network's events. All do nothing but the rewarded one, which hands out the reward.
    void HandleAdLoaded() {}
    void HandleAdFailedToLoad(const std::string&) {}
    void HandleAdOpened() {}
    void HandleAdClosed() {}
    void HandleAdLeftApplication() {}
    void HandleInterstitialLoaded() {}
    void HandleInterstitialFailedToLoad(const std::string&) {}
    void HandleInterstitialOpened() {}
    void HandleInterstitialClosed() {}
    void HandleInterstitialLeftApplication() {}
    void HandleRewardBasedVideoLoaded() {}
    void HandleRewardBasedVideoFailedToLoad(const std::string&) {}
    void HandleRewardBasedVideoOpened() {}
    void HandleRewardBasedVideoStarted() {}
    void HandleRewardBasedVideoRewarded(const platform::AdReward& reward);
    void HandleRewardBasedVideoLeftApplication() {}

    static void Reflect(platform::TypeBuilder<AdsManager>& t);

private:
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    // Reads the ids of both services from their config.
    void TakeIds(const platform::AdServices& services);
    void Report(const char* show, const char* by);
    // The reward goes through the game state; the game state may be gone (a test, a broken
    // scene), then it is only logged.
    void Reward(const char* by);

    platform::AdServices* m_services = nullptr;
    std::string m_testDevice;
};
