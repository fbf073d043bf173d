#pragma once

#include <memory>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"

namespace platform {

// A mobile ad network, as the phone SDKs shape it: interstitials and banners created per unit
// id, one rewarded-video object, requests built by the game. The desktop build has a local
// one (LocalAdNetwork); a phone build plugs an SDK adapter in its place.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void Initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    // The single rewarded-video object; lives as long as the network.
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    // Once a frame, in unscaled seconds: the network delivers its callbacks here, on the game
    // thread (an SDK adapter drains its queue; the local network runs its clocks).
    virtual void Update(float /*unscaledDt*/) {}
};

}  // namespace platform
