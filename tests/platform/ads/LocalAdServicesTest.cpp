/*
 * Drives the local ad services through whole ad lives on simulated time: initialise, load, step
 * frames, show, then act on the AdPanel as a player would. Nothing waits on a real clock;
 * latencies and countdowns pass as the engine is stepped at 60 frames a second. Results come back
 * through event callbacks, written to one shared list of words, or through ShowResult callbacks,
 * and the tests compare their exact order. Tests with one scenario use the fixture's engine
 * through Start(), while those that loop over cases build a new engine for each case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdServices.h"
#include "platform/ads/OpenURL.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UITypes.h"

using namespace platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

constexpr float kFrame = 1.0f / 60;

// The local services on a config that loads in 1 s, closes interstitials after 2 s and runs
// rewarded videos 3 s; `network` and `placements` override the fills.
AdsConfig Config(AdFill network = {}, AdFill video = {}) {
    // The fills are taken by value, so the load times and unit ids set below leave the caller's
    // copies alone.
    AdsConfig c;
    c.enabled = true;
    c.networkAppId = "app";
    c.videoGameId = "game";
    c.interstitialSeconds = 2;
    c.rewardedSeconds = 3;
    // Overrides a load time given by the caller, so every test can count on 60 frames of loading.
    network.loadSeconds = 1;
    c.interstitial = network;
    c.interstitial.unitId = "inter";
    c.rewardedVideo = network;
    c.rewardedVideo.unitId = "rew";
    c.banner = network;
    c.banner.unitId = "ban";
    video.loadSeconds = 1;
    c.placements["video"] = video;
    // Set after "video" got its copy, so just the "rewardedVideo" placement is rewarded.
    video.rewarded = true;
    c.placements["rewardedVideo"] = video;
    c.posters.push_back({"SOMEWHERE", "a line", "star", {}, {}, "Somewhere"});
    c.storePages["Somewhere"] = "https://example.com/somewhere";
    return c;
}

class LocalAdServicesTest : public ::testing::Test {
protected:
    Engine engine;
    AdServices* services = nullptr;
    std::vector<std::string> heard;
    std::string errors;

    void Start(AdsConfig config) {
        RegisterUITypes(engine.types());
        engine.CreateEmptyScene("T");
        // The sink goes in before the services are added, so errors from their construction are
        // caught too.
        engine.log().AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error)
                errors += std::string(text) + "\n";
        });
        services = &engine.AddSubsystem<AdServices>(engine, std::move(config));
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, where plain truncation could lose one to float
        // error. 0.9 s gives 54 frames and 0.2 s gives 12.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i)
            engine.Step(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(kFrame);
    }
    void Listen(AdEvents& e) {
        // The callbacks write to the fixture's heard, which outlives the ads made inside a test. A
        // test that listens more than once has to clear it in between.
        e.OnAdLoaded = [this] { heard.push_back("loaded"); };
        e.OnAdFailedToLoad = [this](const std::string& m) { heard.push_back("failed: " + m); };
        e.OnAdOpening = [this] { heard.push_back("opening"); };
        e.OnAdStarted = [this] { heard.push_back("started"); };
        e.OnAdRewarded = [this](const AdReward&) { heard.push_back("rewarded"); };
        e.OnAdClosed = [this] { heard.push_back("closed"); };
        e.OnAdLeavingApplication = [this] { heard.push_back("leaving"); };
    }
    AdPanel* Panel() const {
        // Searches the fixture's engine; tests with their own engine must look the panel up there.
        GameObject* o = engine.Find("AdPanel");
        return o ? o->GetComponent<AdPanel>() : nullptr;
    }
};

TEST_F(LocalAdServicesTest, AnInterstitialLoadsAfterItsLatencyAndIsSpentByItsShow) {
    Start(Config());
    services->network().Initialize("app");
    auto ad = services->network().CreateInterstitial("inter");
    Listen(ad->events);
    ad->LoadAd({});
    // 54 of the 60 loading frames, so the ad is still on its way. The 12 frames after the next
    // check bring it to 66, past the latency.
    Seconds(0.9f);
    EXPECT_FALSE(ad->IsLoaded());
    Seconds(0.2f);
    ASSERT_TRUE(ad->IsLoaded());

    ad->Show();
    ASSERT_NE(Panel(), nullptr);
    // Asked at 0 s of the 2 s countdown, so the panel has to ignore it.
    Panel()->Close();
    Seconds(0.1f);
    ASSERT_NE(Panel(), nullptr) << "not before its countdown";
    // With the 0.1 s above this makes 2.1 s since Show, just past the countdown, and the same call
    // now closes the panel.
    Seconds(2);
    Panel()->Close();
    Seconds(0.1f);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(ad->IsLoaded()) << "spent";
    // No load came in between, so this second Show must do nothing, and the list below holds one
    // round of events.
    ad->Show();
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_THAT(heard, ElementsAre("loaded", "opening", "closed"));
}

TEST_F(LocalAdServicesTest, LoadsFailAsTheConfigSays) {
    struct Case {
        const char* name;
        AdFill fill;
        const char* unitId;
        bool initialize;
        const char* heard;
    };
    const Case cases[] = {
        {"no fill", {.fillRate = 0}, "inter", true, "failed: No fill"},
        {"forced", {.failure = AdFailure::NetworkError}, "inter", true, "failed: Network error"},
        {"unknown unit", {}, "other", true, "failed: Invalid request"},
        {"not initialised", {}, "inter", false, "failed: Invalid request"},
        {"show error still loads", {.failure = AdFailure::ShowError}, "inter", true, "loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case keeps initialisation and fills from carrying over. It is
        // declared before the ad, so the ad is destroyed first.
        Engine fresh;
        heard.clear();
        RegisterUITypes(fresh.types());
        fresh.CreateEmptyScene("T");
        AdServices& s = fresh.AddSubsystem<AdServices>(fresh, Config(c.fill));
        if (c.initialize)
            s.network().Initialize("app");
        auto ad = s.network().CreateInterstitial(c.unitId);
        Listen(ad->events);
        ad->LoadAd({});
        // 70 frames are about 1.17 s, enough for the 1 s load to end in success or failure.
        for (int i = 0; i < 70; ++i)
            fresh.Step(kFrame);
        EXPECT_THAT(heard, ElementsAre(c.heard));
    }
}

TEST_F(LocalAdServicesTest, ARewardedVideoRewardsOnlyWhenItRunsItsLength) {
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "watched");
        Engine fresh;
        RegisterUITypes(fresh.types());
        fresh.CreateEmptyScene("T");
        AdServices& s = fresh.AddSubsystem<AdServices>(fresh, Config());
        s.network().Initialize("app");
        RewardBasedVideoAd& video = s.network().RewardBasedVideo();
        heard.clear();
        Listen(video.events);
        video.LoadAd({}, "rew");
        for (int i = 0; i < 70; ++i)
            fresh.Step(kFrame);
        video.Show();
        AdPanel* panel = fresh.Find("AdPanel")->GetComponent<AdPanel>();
        // 60 frames are 1 s of the 3 s video, so the skip comes too early for a reward. 190 frames
        // are about 3.17 s, past its end.
        for (int i = 0; i < (skip ? 60 : 190); ++i)
            fresh.Step(kFrame);
        if (skip)
            panel->Skip();
        else
            panel->Close();
        if (skip)
            EXPECT_THAT(heard, ElementsAre("loaded", "opening", "started", "closed"));
        else
            EXPECT_THAT(heard, ElementsAre("loaded", "opening", "started", "rewarded", "closed"));
    }
}

// The video-ad service: every result, and the placement filling again after a show.
TEST_F(LocalAdServicesTest, TheVideoServiceGivesEveryResult) {
    // One show and its expected result. The watch times fit the lengths in Config(): 3.2 s
    // outlasts the 3 s rewarded video, 2.2 s outlasts the 2 s interstitial, and 1 s falls short of
    // the rewarded video.
    struct Case {
        const char* name;
        AdFill fill;
        const char* placement;
        float watch;  // seconds before the player acts; < 0: the show fails at once
        bool skip;
        ShowResult expected;
    };
    const Case cases[] = {
        {"finished", {}, "rewardedVideo", 3.2f, false, ShowResult::Finished},
        {"skipped", {}, "rewardedVideo", 1, true, ShowResult::Skipped},
        {"interstitial finished", {}, "video", 2.2f, false, ShowResult::Finished},
        {"show error",
         {.failure = AdFailure::ShowError},
         "rewardedVideo",
         -1,
         false,
         ShowResult::Failed},
        {"unknown placement", {}, "elsewhere", -1, false, ShowResult::Failed},
        {"never filled", {.fillRate = 0}, "rewardedVideo", -1, false, ShowResult::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        RegisterUITypes(fresh.types());
        fresh.CreateEmptyScene("T");
        // The case's fill goes to the video placements; the network units keep the default.
        AdServices& s = fresh.AddSubsystem<AdServices>(fresh, Config({}, c.fill));
        s.video().Initialize("game");
        // There is no load call here: after Initialize the service fills its placements by itself
        // while frames pass.
        for (int i = 0; i < 70; ++i)
            fresh.Step(kFrame);
        std::vector<ShowResult> results;
        s.video().Show(c.placement, {[&](ShowResult r) { results.push_back(r); }});
        if (c.watch >= 0) {
            // With an ad on the screen the result must wait for the player. The cases with a
            // negative watch skip this block, and their result has to be there as soon as Show
            // returns.
            ASSERT_TRUE(results.empty());
            for (int i = 0; i < static_cast<int>(c.watch * 60); ++i)
                fresh.Step(kFrame);
            AdPanel* panel = fresh.Find("AdPanel")->GetComponent<AdPanel>();
            if (c.skip)
                panel->Skip();
            else
                panel->Close();
        }
        EXPECT_THAT(results, ElementsAre(c.expected));
        // Holds for every case: the placement was just spent, failed to show, did not fill or does
        // not exist.
        EXPECT_FALSE(s.video().IsReady(c.placement));
        for (int i = 0; i < 70; ++i)
            fresh.Step(kFrame);
        // The show error case is expected to be ready again, since that failure stops the show and
        // not the fill.
        EXPECT_EQ(s.video().IsReady(c.placement),
                  c.fill.fillRate > 0 && c.placement != std::string("elsewhere"))
            << "the service fills its placements again";
    }
}

// An ad on the screen stops every other until it is closed; the next one may follow at once.
TEST_F(LocalAdServicesTest, NoAdIsShownOverAnother) {
    Start(Config());
    services->network().Initialize("app");
    services->video().Initialize("game");
    auto ad = services->network().CreateInterstitial("inter");
    ad->LoadAd({});
    Seconds(1.1f);
    ASSERT_TRUE(services->video().IsReady("rewardedVideo"));
    std::vector<ShowResult> results;
    // The callback starts the interstitial while the video is just ending, so the service must
    // already count the screen as free when it reports the result.
    services->video().Show("rewardedVideo", {[&](ShowResult r) {
                               results.push_back(r);
                               ad->Show();  // the next ad, from the callback
                           }});
    // Both ads had loaded, but readiness also depends on a free screen, so both report false while
    // the video runs.
    EXPECT_FALSE(services->video().IsReady());
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();
    // Refused at once with Failed, which reaches this callback and leaves the running video
    // without a result.
    services->video().Show("video", {[&](ShowResult r) { results.push_back(r); }});
    EXPECT_THAT(results, ElementsAre(ShowResult::Failed));
    EXPECT_EQ(engine.FindObjectsOfType<AdPanel>().size(), 1u);
    Panel()->Skip();
    EXPECT_THAT(results, ElementsAre(ShowResult::Failed, ShowResult::Skipped));
    // One frame lets the skipped panel go, so the one panel left is the interstitial's. It also
    // shows that the refused Show above did not spend the loaded ad.
    Frames(1);
    ASSERT_EQ(engine.FindObjectsOfType<AdPanel>().size(), 1u) << "the interstitial followed";
}

TEST_F(LocalAdServicesTest, WithAdsOffNothingIsEverReady) {
    AdsConfig off = Config();
    off.enabled = false;
    Start(off);
    services->video().Initialize("game");
    services->network().Initialize("app");
    auto ad = services->network().CreateInterstitial("inter");
    ad->LoadAd({});
    // Three times the load time, so a slow fill cannot be why nothing is ready.
    Seconds(3);
    EXPECT_FALSE(services->video().IsReady());
    EXPECT_FALSE(services->video().IsReady("rewardedVideo"));
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(LocalAdServicesTest, AClickOnThePosterOpensItsTitlesStorePage) {
    Start(Config());
    std::ostringstream log;
    engine.events().Attach(log);
    services->network().Initialize("app");
    auto ad = services->network().CreateInterstitial("inter");
    Listen(ad->events);
    ad->LoadAd({});
    Seconds(1.1f);
    ad->Show();
    // The poster's store page "Somewhere" is looked up in storePages, and the address found there
    // appears in the event log. The list below has "leaving" but no "closed", as the click does
    // not close the ad.
    Panel()->ClickPoster();
    EXPECT_THAT(heard, ElementsAre("loaded", "opening", "leaving"));
    EXPECT_THAT(log.str(), HasSubstr(R"("url":"https://example.com/somewhere")"));
}

TEST_F(LocalAdServicesTest, OnlyHttpsAddressesAreOpened) {
    Start(Config());
    // The refused addresses cover other schemes, an empty host, a space, a quote and an upper-case
    // scheme. Characters such as ; and & are accepted in the path.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/app", true},
        {"https://example.com/a;b&c", true},
        {"http://example.com/app", false},
        {"ftp://example.com", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\"x", false},
        {"HTTPS://example.com", false},
        {"", false},
    };
    for (const auto& [url, opened] : cases) {
        errors.clear();
        EXPECT_EQ(services->OpenStorePage(url), opened) << url;
        // Ties the log to the result: an opened address leaves no error and a refused one leaves
        // at least one.
        EXPECT_EQ(errors.empty(), opened) << url << ": " << errors;
    }
    EXPECT_FALSE(services->OpenStorePageOf("Nowhere"));
    // errors still holds the text of the last refused address, so this looks for a part and not
    // the whole.
    EXPECT_THAT(errors, HasSubstr("storePages has no \"Nowhere\""));
}

}  // namespace
