/*
 * Connects the game to two ad services and passes finished rewarded videos on to the game state.
 * Start reads the ids, initialises both services, hooks up the event handlers and requests the
 * first ads. The show methods then try one service after the other and log which one served, or
 * "none". A reward arrives by one of two roads, the video service's result callback or the
 * network's rewarded event, and both end in Reward. Until Start has set m_services, the show and
 * request methods do nothing.
 */
#include "store/AdsManager.h"

#include "game/GameManager.h"
#include "platform/ads/AdServices.h"
#include "platform/core/EventLog.h"

namespace {
// The request's targeting, as the game has always sent it.
constexpr platform::AdDate kBirthday{1985, 1, 1};
}  // namespace

// The banner and the interstitial are owned here and go with this object. The rewarded video is a
// borrowed pointer whose handlers capture `this`, so they have to be cleared by hand.
AdsManager::~AdsManager() {
    // The network keeps the rewarded video; no callback may reach this object once it is gone.
    if (rewardBasedVideo)
        rewardBasedVideo->events = {};
}

void AdsManager::TakeIds(const platform::AdServices& services) {
    const platform::AdsConfig& config = services.config();
    AndroidAppID = config.networkAppId;
    AndroidInstID = config.interstitial.unitId;
    AndroidRewardedID = config.rewardedVideo.unitId;
    AndroidBannerID = config.banner.unitId;
    VideoAdAppIdAndroid = config.videoGameId;
    m_testDevice = config.testDeviceId;
}

void AdsManager::Start() {
    // A second copy destroys its object at wake-up, before this.
    if (Instance() != this)
        return;
    m_services = &platform::AdServices::Of(engine());
    // The ids must be copied before the two Initialize calls below, which pass them on.
    TakeIds(*m_services);
    AppId = VideoAdAppIdAndroid;
    m_services->video().Initialize(AppId);
    m_services->network().Initialize(AndroidAppID);
    rewardBasedVideo = &m_services->network().RewardBasedVideo();
    // The handlers are attached before the first request at the end of Start, so the outcome of
    // that load cannot be missed.
    platform::AdEvents& e = rewardBasedVideo->events;
    e.OnAdLoaded = [this] { HandleRewardBasedVideoLoaded(); };
    e.OnAdFailedToLoad = [this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); };
    e.OnAdOpening = [this] { HandleRewardBasedVideoOpened(); };
    e.OnAdStarted = [this] { HandleRewardBasedVideoStarted(); };
    e.OnAdRewarded = [this](const platform::AdReward& r) { HandleRewardBasedVideoRewarded(r); };
    e.OnAdLeavingApplication = [this] { HandleRewardBasedVideoLeftApplication(); };
    RequestInterstitial();
    RequestRewardBasedVideo();
}

// Builds a new request for each load, shared by the banner, the interstitial and the rewarded
// video. Both the simulator and the device id from the config are named as test devices.
platform::AdRequest AdsManager::CreateAdRequest() const {
    return platform::AdRequest::Builder()
        .AddTestDevice(platform::AdRequest::kTestDeviceSimulator)
        .AddTestDevice(m_testDevice)
        .AddKeyword("game")
        .SetGender(platform::AdGender::Male)
        .SetBirthday(kBirthday)
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

// Replaces the interstitial with a new one and starts loading it. It becomes showable later, when
// IsLoaded turns true, so a show right after this call may still fall through to the other
// service.
void AdsManager::RequestInterstitial() {
    if (m_services == nullptr)
        return;
    // The old ad is destroyed through its own call before the assignment below deletes the object
    // that wraps it.
    if (interstitial)
        interstitial->Destroy();
    interstitial = m_services->network().CreateInterstitial(AndroidInstID);
    platform::AdEvents& e = interstitial->events;
    e.OnAdLoaded = [this] { HandleInterstitialLoaded(); };
    e.OnAdFailedToLoad = [this](const std::string& m) { HandleInterstitialFailedToLoad(m); };
    e.OnAdOpening = [this] { HandleInterstitialOpened(); };
    e.OnAdClosed = [this] { HandleInterstitialClosed(); };
    e.OnAdLeavingApplication = [this] { HandleInterstitialLeftApplication(); };
    interstitial->LoadAd(CreateAdRequest());
}

// The network keeps one rewarded video object, so a repeat request just loads again and the
// handlers set in Start stay in place. Before Start the pointer is null and nothing is requested.
void AdsManager::RequestRewardBasedVideo() {
    if (rewardBasedVideo)
        rewardBasedVideo->LoadAd(CreateAdRequest(), AndroidRewardedID);
}

void AdsManager::RequestBanner() {
    if (m_services == nullptr)
        return;
    // A second ShowBanner without a HideBanner replaces the banner instead of leaving two at the
    // top of the screen.
    if (bannerView)
        bannerView->Destroy();
    bannerView = m_services->network().CreateBanner(AndroidBannerID, platform::AdSize::SmartBanner,
                                                    platform::AdPosition::Top);
    platform::AdEvents& e = bannerView->events;
    e.OnAdLoaded = [this] { HandleAdLoaded(); };
    e.OnAdFailedToLoad = [this](const std::string& m) { HandleAdFailedToLoad(m); };
    e.OnAdOpening = [this] { HandleAdOpened(); };
    e.OnAdClosed = [this] { HandleAdClosed(); };
    e.OnAdLeavingApplication = [this] { HandleAdLeftApplication(); };
    bannerView->LoadAd(CreateAdRequest());
}

void AdsManager::RequestAdmobBoth() {
    RequestInterstitial();
    RequestRewardBasedVideo();
}

void AdsManager::ShowBanner() {
    RequestBanner();
}

// Dropping the pointer after Destroy makes a second call harmless and lets RequestBanner start
// from nothing.
void AdsManager::HideBanner() {
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
}

// Writes one log entry for an attempt to show an ad; a rewarded video with neither service ready
// gives show "rewarded" and by "none".
void AdsManager::Report(const char* show, const char* by) {
    engine().events().Emit({{"ev", "ad"}, {"show", show}, {"by", by}});
}

void AdsManager::ShowInterstitial() {
    if (m_services == nullptr)
        return;
    if (m_services->video().IsReady()) {
        // The entry is written before Show, so it comes ahead of anything that the ad itself
        // causes to be logged.
        Report("interstitial", "video");
        m_services->video().Show();
    } else if (interstitial && interstitial->IsLoaded()) {
        Report("interstitial", "network");
        interstitial->Show();
    } else {
        Report("interstitial", "none");
    }
}

void AdsManager::ShowInterstitialAdmob() {
    if (m_services == nullptr)
        return;
    // The same two sources as ShowInterstitial, with the network's ad tested first. When both are
    // ready, this order alone decides which one the player sees.
    if (interstitial && interstitial->IsLoaded()) {
        Report("interstitial", "network");
        interstitial->Show();
    } else if (m_services->video().IsReady()) {
        Report("interstitial", "video");
        m_services->video().Show();
    } else {
        Report("interstitial", "none");
    }
}

void AdsManager::ShowRewVideo() {
    if (m_services == nullptr)
        return;
    if (m_services->video().IsReady(kRewardedPlacement)) {
        Report("rewarded", "video");
        platform::ShowOptions options;
        // The result comes later, after this object may be gone (the engine shutting down).
        options.resultCallback = [self = platform::Ref<AdsManager>(this)](platform::ShowResult r) {
            if (self)
                self->HandleShowResult(r);
        };
        m_services->video().Show(kRewardedPlacement, std::move(options));
    } else if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        // No callback is passed on this road; the reward comes through the OnAdRewarded handler
        // set in Start.
        Report("rewarded", "network");
        rewardBasedVideo->Show();
    } else {
        Report("rewarded", "none");
    }
}

// The log entry carries the key "reward" where Report writes "show" and "by", so an ad that was
// shown and a reward that was earned can be told apart.
void AdsManager::Reward(const char* by) {
    engine().events().Emit({{"ev", "ad"}, {"reward", by}});
    if (GameManager* game = GameManager::Instance(engine()))
        game->OnRewardedVideoAdCompleted();
}

void AdsManager::HandleShowResult(platform::ShowResult result) {
    if (result == platform::ShowResult::Finished)
        Reward("video");
}

// The type and amount sent by the network are ignored, so a reward is handled alike whichever
// service it came from.
void AdsManager::HandleRewardBasedVideoRewarded(const platform::AdReward&) {
    Reward("network");
}

void AdsManager::Reflect(platform::TypeBuilder<AdsManager>& t) {
    t.Method("ShowInterstitial", &AdsManager::ShowInterstitial)
        .Method("ShowInterstitialAdmob", &AdsManager::ShowInterstitialAdmob)
        .Method("ShowRewVideo", &AdsManager::ShowRewVideo)
        .Method("RequestAdmobBoth", &AdsManager::RequestAdmobBoth)
        .Method("ShowBanner", &AdsManager::ShowBanner)
        .Method("HideBanner", &AdsManager::HideBanner);
}
