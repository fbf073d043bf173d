/*
 * Simulates interstitial, rewarded and banner ads on the desktop. Each ad object shares an Ad with
 * the network: LoadAd passes it to Load, a later Update ends the load and fires its event, and
 * ShowAd opens a panel whose callbacks fire the remaining events. The events pointer in the Ad
 * leads back to the ad object; destroying the object nulls it, which mutes the callbacks and lets
 * Update drop the Ad. Initialize must come before a load, or that load fails.
 */
#include "platform/ads/LocalAdNetwork.h"

#include <algorithm>

#include "platform/ads/AdServices.h"
#include "platform/core/Engine.h"

namespace platform {

namespace {

using Ad = LocalAdNetwork::Ad;

void Fire(const std::function<void()>& f) {
    if (f)
        f();
}

// The show of a loaded network ad: the panel, opening (and started) now, closed when it goes.
void ShowAd(LocalAdNetwork& network, const std::shared_ptr<Ad>& ad, AdPanel::Kind kind) {
    AdServices& services = network.services();
    if (!ad->slot.IsLoaded() || services.AdOnScreen())
        return;
    // Leaving the Loaded state first spends the ad: a second Show on it stops at the check above
    // until it has been loaded again.
    ad->slot.BeginShow();
    const float seconds = kind == AdPanel::Kind::RewardedVideo
                              ? services.config().rewardedSeconds
                              : services.config().interstitialSeconds;
    AdPanel& panel = services.ShowPanel(kind, seconds, "Ad network test ad");
    // The capture takes the panel's own click handler before the assignment replaces it, so that
    // handler still runs, ahead of the event. Holding the Ad by shared pointer keeps it alive if
    // the game drops the ad object while the panel is up.
    panel.onClicked = [ad, openPage = std::move(panel.onClicked)] {
        if (openPage)
            openPage();
        if (ad->events)
            Fire(ad->events->OnAdLeavingApplication);
    };
    // The slot is ended before the handlers run, so a handler that calls LoadAd is not ignored as
    // it would be in the Showing state.
    panel.onClosed = [ad, kind](bool watchedToEnd) {
        ad->slot.EndShow();
        if (ad->events == nullptr)
            return;
        if (kind == AdPanel::Kind::RewardedVideo && watchedToEnd && ad->events->OnAdRewarded)
            ad->events->OnAdRewarded(AdReward{"coins", 1});
        // The reward handler may have destroyed the ad object and so nulled events; hence the
        // second test.
        if (ad->events)
            Fire(ad->events->OnAdClosed);
    };
    if (ad->events)
        Fire(ad->events->OnAdOpening);
    // Tested again for the same reason: the opening handler may have dropped the ad.
    if (kind == AdPanel::Kind::RewardedVideo && ad->events)
        Fire(ad->events->OnAdStarted);
}

// An interstitial keeps its unit id from creation and uses it for each load. The Ad points at the
// events member of this object, so the destructor has to cut that link while the network or an
// open panel may still hold the Ad.
class LocalInterstitial : public InterstitialAd {
public:
    LocalInterstitial(LocalAdNetwork& network, std::string unitId)
        : m_network(network), m_unitId(std::move(unitId)), m_ad(std::make_shared<Ad>()) {
        m_ad->events = &events;
    }
    ~LocalInterstitial() override { m_ad->events = nullptr; }

    void LoadAd(const AdRequest&) override {
        m_network.Load(m_ad, m_network.services().config().interstitial, m_unitId);
    }
    // False while an ad is on screen, to agree with ShowAd, which would refuse to open a second
    // one.
    bool IsLoaded() const override {
        return m_ad->slot.IsLoaded() && !m_network.services().AdOnScreen();
    }
    void Show() override { ShowAd(m_network, m_ad, AdPanel::Kind::Interstitial); }
    void Destroy() override {
        // Nulling events silences a load or show still under way and marks the Ad for removal at
        // the next Update. LoadAd does not restore the link.
        m_ad->events = nullptr;
        m_ad->slot.Clear();
    }

private:
    LocalAdNetwork& m_network;
    std::string m_unitId;
    std::shared_ptr<Ad> m_ad;
};

// The network owns a single object of this class and reuses it, so the unit id comes with each
// load instead of with the constructor.
class LocalRewardedVideo : public RewardBasedVideoAd {
public:
    explicit LocalRewardedVideo(LocalAdNetwork& network)
        : m_network(network), m_ad(std::make_shared<Ad>()) {
        m_ad->events = &events;
    }
    ~LocalRewardedVideo() override { m_ad->events = nullptr; }

    void LoadAd(const AdRequest&, const std::string& unitId) override {
        m_network.Load(m_ad, m_network.services().config().rewardedVideo, unitId);
    }
    bool IsLoaded() const override {
        return m_ad->slot.IsLoaded() && !m_network.services().AdOnScreen();
    }
    void Show() override { ShowAd(m_network, m_ad, AdPanel::Kind::RewardedVideo); }

private:
    LocalAdNetwork& m_network;
    std::shared_ptr<Ad> m_ad;
};

// The desktop shows no banner: it loads (events and all) and takes no room on the screen.
class LocalBanner : public BannerView {
public:
    LocalBanner(LocalAdNetwork& network, std::string unitId)
        : m_network(network), m_unitId(std::move(unitId)), m_ad(std::make_shared<Ad>()) {
        m_ad->events = &events;
    }
    ~LocalBanner() override { m_ad->events = nullptr; }

    void LoadAd(const AdRequest&) override {
        m_network.Load(m_ad, m_network.services().config().banner, m_unitId);
    }
    // Unlike the other two kinds, this ignores an ad on screen, because a banner opens no panel.
    bool IsLoaded() const override { return m_ad->slot.IsLoaded(); }
    void Destroy() override {
        m_ad->events = nullptr;
        m_ad->slot.Clear();
    }

private:
    LocalAdNetwork& m_network;
    std::string m_unitId;
    std::shared_ptr<Ad> m_ad;
};

}  // namespace

LocalAdNetwork::LocalAdNetwork(AdServices& services)
    : m_services(services), m_rewarded(std::make_unique<LocalRewardedVideo>(*this)) {}

void LocalAdNetwork::Initialize(const std::string& appId) {
    // initialized() tests for a non-empty id, so an empty one is stored as a dash to count as
    // initialised too.
    m_appId = appId.empty() ? "-" : appId;
}

std::unique_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string& unitId) {
    return std::make_unique<LocalInterstitial>(*this, unitId);
}

RewardBasedVideoAd& LocalAdNetwork::RewardBasedVideo() {
    return *m_rewarded;
}

std::unique_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string& unitId, AdSize,
                                                         AdPosition) {
    return std::make_unique<LocalBanner>(*this, unitId);
}

// The caller picks the configured fill for its kind of ad. The fill is copied because a bad
// request overrides its failure and delay; with a delay of 0 the failure still arrives in the next
// Update, not inside LoadAd.
void LocalAdNetwork::Load(const std::shared_ptr<Ad>& ad, const AdFill& configured,
                          const std::string& unitId) {
    AdFill fill = configured;
    // A load that cannot succeed still ends in the failure event, as an SDK's does.
    if (!m_services.config().enabled || !initialized() || unitId != configured.unitId) {
        fill.failure = AdFailure::InvalidRequest;
        fill.loadSeconds = 0;
    }
    ad->slot.Load(fill);
    // An ad that is loaded again is already listed; a second entry would advance its wait twice
    // per Update.
    if (std::find(m_ads.begin(), m_ads.end(), ad) == m_ads.end())
        m_ads.push_back(ad);
}

void LocalAdNetwork::Update(float unscaledDt) {
    // Drop the ads the game no longer holds, then advance the loads. A callback may start a new
    // load (a new ad joins the list): walk a copy.
    std::erase_if(m_ads, [](const std::shared_ptr<Ad>& ad) { return ad->events == nullptr; });
    const std::vector<std::shared_ptr<Ad>> ads = m_ads;
    for (const std::shared_ptr<Ad>& ad : ads) {
        std::optional<LocalAdSlot::LoadEnd> end = ad->slot.Update(unscaledDt, m_services.random());
        // A callback earlier in this walk may have destroyed the object behind this ad, which the
        // copied list still holds.
        if (!end || ad->events == nullptr)
            continue;
        if (end->loaded)
            Fire(ad->events->OnAdLoaded);
        else if (ad->events->OnAdFailedToLoad)
            ad->events->OnAdFailedToLoad(end->message);
    }
}

}  // namespace platform
