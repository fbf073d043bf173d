/*
 * Stands in for the ad network and the video service, with one AdScript as both their input and
 * their record. A test fills in the script, hands it by reference to ScriptedNetwork and
 * ScriptedVideo, and reads the shows back from it. Callbacks run inside Show, so a result is
 * complete when the call returns. The script must outlive the services that refer to it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/VideoAdService.h"

// Ad services that do what the test says at once: which ads are ready, and how a video ends.
// Every show is recorded as "<service>:<what>".
struct AdScript {
    bool networkInterstitial = false;  // loads succeed at once
    bool networkRewarded = false;
    // Looked up at every IsReady and never consumed, unlike the two network flags, which are
    // copied at load time.
    std::vector<std::string> videoReady;  // ready placements
    platform::ShowResult videoResult = platform::ShowResult::Finished;
    bool rewardedWatched = true;  // the network video ran to its end

    // In the order shown. Nothing here empties it, so a test that compares single shows clears it
    // first.
    std::vector<std::string> shows;
    int interstitialsCreated = 0;
};

class ScriptedInterstitial : public platform::InterstitialAd {
public:
    explicit ScriptedInterstitial(AdScript& s) : m_script(s) {}
    // Freezes the flag as it is now: changing networkInterstitial later has no effect until the
    // next load.
    void LoadAd(const platform::AdRequest&) override { m_loaded = m_script.networkInterstitial; }
    bool IsLoaded() const override { return m_loaded; }
    void Show() override {
        if (!m_loaded)
            return;
        // One load serves one show. The flag is cleared before the callback, so a handler that
        // asks IsLoaded already sees the ad as spent.
        m_loaded = false;
        m_script.shows.push_back("network:interstitial");
        if (events.OnAdClosed)
            events.OnAdClosed();
    }
    void Destroy() override { m_loaded = false; }

private:
    AdScript& m_script;
    bool m_loaded = false;
};

class ScriptedRewarded : public platform::RewardBasedVideoAd {
public:
    explicit ScriptedRewarded(AdScript& s) : m_script(s) {}
    void LoadAd(const platform::AdRequest& request, const std::string& unitId) override {
        m_loaded = m_script.networkRewarded;
        // Kept even when the load fails, so the request can be checked with no ad ready.
        lastRequest = request;
        lastUnit = unitId;
    }
    bool IsLoaded() const override { return m_loaded; }
    void Show() override {
        if (!m_loaded)
            return;
        m_loaded = false;
        m_script.shows.push_back("network:rewarded");
        // An unwatched video is still recorded as a show and still used up, but gives no reward
        // event.
        if (m_script.rewardedWatched && events.OnAdRewarded)
            events.OnAdRewarded({"coins", 5});
    }
    platform::AdRequest lastRequest;
    std::string lastUnit;

private:
    AdScript& m_script;
    bool m_loaded = false;
};

class ScriptedNetwork : public platform::AdNetwork {
public:
    explicit ScriptedNetwork(AdScript& s) : m_script(s), m_rewarded(s) {}
    void Initialize(const std::string& id) override { appId = id; }
    std::unique_ptr<platform::InterstitialAd> CreateInterstitial(const std::string&) override {
        // Counts creations, not loads: a second LoadAd on the same ad leaves it unchanged.
        ++m_script.interstitialsCreated;
        return std::make_unique<ScriptedInterstitial>(m_script);
    }
    // The same object on every call, owned by the network, so handlers set on it stay in place
    // across loads.
    platform::RewardBasedVideoAd& RewardBasedVideo() override { return m_rewarded; }
    std::unique_ptr<platform::BannerView> CreateBanner(const std::string&, platform::AdSize,
                                                       platform::AdPosition) override {
        return nullptr;
    }
    std::string appId;
    ScriptedRewarded& rewarded() { return m_rewarded; }

private:
    AdScript& m_script;
    ScriptedRewarded m_rewarded;
};

class ScriptedVideo : public platform::VideoAdService {
public:
    explicit ScriptedVideo(AdScript& s) : m_script(s) {}
    void Initialize(const std::string& id) override { gameId = id; }
    bool IsReady(const std::string& placement) const override {
        for (const auto& p : m_script.videoReady) {
            if (p == placement)
                return true;
        }
        return false;
    }
    void Show(const std::string& placement, platform::ShowOptions options) override {
        // Does not check IsReady, so a show of an unready placement would also appear in the
        // record.
        m_script.shows.push_back("video:" + placement);
        if (options.resultCallback)
            options.resultCallback(m_script.videoResult);
    }
    std::string gameId;

private:
    AdScript& m_script;
};
