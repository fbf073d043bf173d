#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdPanel.h"
#include "platform/ads/AdsConfig.h"
#include "platform/ads/VideoAdService.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/math/Random.h"

namespace platform {

class Engine;

// What a store-page address becomes.
enum class StorePageOpener {
    LogOnly,  // headless runs and tests: the address is logged (and put in the event log)
    Desktop,  // the desktop's opener is started on it (OpenURL)
};

// The two ad services of the game and the store pages they and the game's buttons open. By
// default the local services of the desktop build, configured from config/ads.json; tests
// and a phone build put their own in. Every frame it lets both services deliver their
// callbacks (OnFrameBegin), on the game thread.
//
// Cost: O(1) a frame (two service updates, each with a fixed number of ads).
class AdServices : public Subsystem {
public:
    AdServices(Engine& engine, AdsConfig config);
    ~AdServices() override;

    // The engine's services; when none were added, the local ones are, from
    // <assetDir>/config/ads.json (a bad file is reported once, and ads are then off).
    static AdServices& Of(Engine& engine);

    AdNetwork& network() { return *m_network; }
    VideoAdService& video() { return *m_video; }
    // Puts other services in place (tests, a phone build). The ones replaced live on with the
    // engine: whoever took their ads (the network's rewarded video) may still hold them.
    void SetNetwork(std::unique_ptr<AdNetwork> network);
    void SetVideo(std::unique_ptr<VideoAdService> video);
    const AdsConfig& config() const { return m_config; }

    void SetStorePageOpener(StorePageOpener opener) { m_opener = opener; }
    // Opens a store page: an https:// address only; any other is refused, with an error in the
    // log. Returns whether it was opened (or, LogOnly, logged as opened).
    bool OpenStorePage(std::string_view url);
    // The store page of a title named in the config's storePages; an unknown title is an error.
    bool OpenStorePageOf(std::string_view title);

    // The local services' full-screen ad, with the next poster of the config; a click on it
    // opens that title's store page.
    AdPanel& ShowPanel(AdPanel::Kind kind, float seconds, const std::string& source);
    // A local ad is on the screen. Until it is closed neither local service has an ad ready:
    // as on a phone, where the ad stops the game, no ad is ever shown over another.
    bool AdOnScreen() const;
    Random& random() { return m_random; }
    Engine& engine() { return m_engine; }

    void OnFrameBegin() override;

private:
    Engine& m_engine;
    AdsConfig m_config;
    Random m_random;
    size_t m_nextPoster = 0;
    Ref<AdPanel> m_onScreen;
    StorePageOpener m_opener = StorePageOpener::LogOnly;
    std::unique_ptr<AdNetwork> m_network;
    std::unique_ptr<VideoAdService> m_video;
    std::vector<std::unique_ptr<AdNetwork>> m_replacedNetworks;
    std::vector<std::unique_ptr<VideoAdService>> m_replacedVideo;
};

}  // namespace platform
