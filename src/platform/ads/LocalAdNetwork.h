#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/LocalAdSlot.h"

namespace platform {

class AdServices;

// The desktop's ad network: ads load after the config's latency, fill by its rate or fail as it
// says, and show as the game's own full-screen poster (AdPanel). Load events come from Update;
// show events from the panel, both on the game thread. A shown ad is spent, as on a phone.
//
// Cost: Update is O(live ads) (the game keeps three at most).
class LocalAdNetwork : public AdNetwork {
public:
    // One network ad's state, shared between the ad object the game holds and the network that
    // advances its load; the ad clears `events` when it is destroyed.
    struct Ad {
        LocalAdSlot slot;
        AdEvents* events = nullptr;
        AdFill fill;
    };

    explicit LocalAdNetwork(AdServices& services);

    void Initialize(const std::string& appId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    void Update(float unscaledDt) override;

    // Starts a load of `ad` for `unitId`: a unit id the config does not name fails the load.
    void Load(const std::shared_ptr<Ad>& ad, const AdFill& configured, const std::string& unitId);
    AdServices& services() { return m_services; }
    bool initialized() const { return !m_appId.empty(); }

private:
    AdServices& m_services;
    std::string m_appId;
    std::vector<std::shared_ptr<Ad>> m_ads;
    std::unique_ptr<RewardBasedVideoAd> m_rewarded;
};

}  // namespace platform
