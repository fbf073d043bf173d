/*
 * Holds the two ad services, drives them once a frame and gives them what they share: the config,
 * the random generator, the ad panel and the store pages. Of is the way in and creates everything
 * on first use. A click on a panel made by ShowPanel goes through OpenStorePageOf, which looks up
 * the address, to OpenStorePage, which checks and opens it.
 */
#include "platform/ads/AdServices.h"

#include "platform/ads/LocalAdNetwork.h"
#include "platform/ads/LocalVideoAdService.h"
#include "platform/ads/OpenURL.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

// Both services receive this object while it is still being built. Members are initialised in
// declaration order, so the engine, config and random generator are ready by then, but m_video is
// not yet set when the network is constructed.
AdServices::AdServices(Engine& engine, AdsConfig config)
    : m_engine(engine),
      m_config(std::move(config)),
      m_random(m_config.seed),
      m_network(std::make_unique<LocalAdNetwork>(*this)),
      m_video(std::make_unique<LocalVideoAdService>(*this)) {}

AdServices::~AdServices() = default;

AdServices& AdServices::Of(Engine& engine) {
    if (AdServices* services = engine.GetSubsystem<AdServices>())
        return *services;
    return engine.AddSubsystem<AdServices>(
        engine, AdsConfig::Load(engine.options().assetDir / "config" / "ads.json",
                                "config/ads.json", engine.log()));
}

// Only the current network gets Update from here on, and it must not be null, as OnFrameBegin
// calls it unchecked.
void AdServices::SetNetwork(std::unique_ptr<AdNetwork> network) {
    m_replacedNetworks.push_back(std::move(m_network));
    m_network = std::move(network);
}

void AdServices::SetVideo(std::unique_ptr<VideoAdService> video) {
    m_replacedVideo.push_back(std::move(m_video));
    m_video = std::move(video);
}

bool AdServices::AdOnScreen() const {
    // A closed panel is inactive at once and destroyed at the end of its frame.
    return m_onScreen && m_onScreen->gameObject().activeSelf();
}

void AdServices::OnFrameBegin() {
    const float dt = m_engine.time().unscaledDeltaTime;
    m_network->Update(dt);
    m_video->Update(dt);
}

bool AdServices::OpenStorePage(std::string_view url) {
    const std::string address(url);
    if (!IsOpenableAddress(url)) {
        m_engine.log().Error("refused to open \"" + address +
                             "\": only https:// addresses are opened");
        return false;
    }
    // Emitted after the check and before opening, so refused addresses leave no event and a failed
    // opening still does.
    m_engine.events().Emit({{"ev", "storepage"}, {"url", address}});
    if (m_opener == StorePageOpener::Desktop)
        return OpenURL(url, m_engine.log());
    m_engine.log().Info("store page " + address);
    return true;
}

bool AdServices::OpenStorePageOf(std::string_view title) {
    const auto found = m_config.storePages.find(title);
    if (found == m_config.storePages.end()) {
        m_engine.log().Error("config/ads.json: storePages has no \"" + std::string(title) + "\"");
        return false;
    }
    return OpenStorePage(found->second);
}

AdPanel& AdServices::ShowPanel(AdPanel::Kind kind, float seconds, const std::string& source) {
    AdPanel::Spec spec;
    spec.kind = kind;
    spec.seconds = seconds;
    spec.source = source;
    // Posters take turns: with three of them, the fourth panel has 3 % 3 = 0 and shows the first
    // again. An empty list leaves the default poster, which has no title and no store page.
    if (!m_config.posters.empty()) {
        spec.poster = m_config.posters[m_nextPoster % m_config.posters.size()];
        ++m_nextPoster;
    }
    AdPanel& panel = AdPanel::Open(m_engine, spec);
    m_onScreen = &panel;
    // The key is copied into the callback because `spec` ends with this function.
    panel.onClicked = [this, page = spec.poster.storePage] {
        if (!page.empty())
            OpenStorePageOf(page);
    };
    m_engine.events().Emit(
        {{"ev", "adpanel"},
         {"kind", kind == AdPanel::Kind::RewardedVideo ? "video" : "interstitial"},
         {"poster", spec.poster.title},
         {"source", source}});
    return panel;
}

}  // namespace platform
