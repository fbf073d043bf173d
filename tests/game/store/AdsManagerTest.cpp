/*
 * Runs the advertising object in a small JSON scene against scripted ad services, and checks which
 * service each show reaches, when a reward is paid and which screen receives it. A test sets
 * fields of `script`, calls StartAds, then asks for shows. The scripted services hold a reference
 * to the same AdScript, so later changes reach them without a restart, but the network's ads take
 * their readiness only when loaded. Results are read back from script.shows and from the counters
 * of two RewardProbe screens.
 */
#include <gmock/gmock.h>

#include "../GameFixture.h"
#include "ScriptedAds.h"
#include "platform/ads/AdServices.h"
#include "store/AdsManager.h"
#include "ui/UIScreen.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A screen that counts the reward handlers the game state calls on it.
class RewardProbe : public UIScreen {
public:
    int shop = 0;
    int gameOver = 0;
    void OnRewardedVideoCompletedShop() { ++shop; }
    void OnRewardedVideoAdCompletedGameOverStop() { ++gameOver; }
    // Base<UIScreen> brings in the reflected fields of the screen, among them the "Name" that the
    // scene JSON sets on each probe.
    static void Reflect(platform::TypeBuilder<RewardProbe>& t) {
        t.Base<UIScreen>()
            .Method("OnRewardedVideoCompletedShop", &RewardProbe::OnRewardedVideoCompletedShop)
            .Method("OnRewardedVideoAdCompletedGameOverStop",
                    &RewardProbe::OnRewardedVideoAdCompletedGameOverStop);
    }
};

// The game state, an armory and a Game Over screen that count their rewards, and the
// advertising object over scripted services.
class AdsManagerTest : public GameFixture {
protected:
    AdScript script;
    // Not owned: the services own the network once StartAds has moved it in. Null until then.
    ScriptedNetwork* network = nullptr;

    // Starts the advertising object with the services as `script` says at that moment.
    void StartAds() {
        // The type must be registered before the scene is loaded, because the JSON names it.
        engine.types().Register<RewardProbe>("RewardProbe");
        ASSERT_TRUE(engine.LoadSceneFromJson(R"({"name": "R", "objects": [
            {"name": "GameManager", "components": [{"type": "GameManager"}]},
            {"id": "shop", "name": "Shop", "active": false,
             "components": [{"type": "RewardProbe", "Name": "SELECTION_MENU"}]},
            {"id": "over", "name": "Over", "active": false,
             "components": [{"type": "RewardProbe", "Name": "GAME_OVER"}]},
            {"name": "UI", "components": [{"type": "UIManager", "UI_LIST": ["shop", "over"]}]},
            {"name": "AdsManager", "components": [{"type": "AdsManager"}]}]})"));
        // The services go in after the scene is loaded but before a frame has run, so the start-up
        // calls checked below reach the scripted ones.
        platform::AdServices& services = platform::AdServices::Of(engine);
        auto net = std::make_unique<ScriptedNetwork>(script);
        // Taken before the move, which leaves `net` empty.
        network = net.get();
        services.SetNetwork(std::move(net));
        services.SetVideo(std::make_unique<ScriptedVideo>(script));
        Frames(2);
        // Messages from the start-up are dropped, so a later check of `errors` sees only what the
        // test itself caused.
        errors.clear();
    }
    AdsManager& ads() { return *AdsManager::Instance(engine); }
    // Both probes sit on inactive objects, hence the `true` in the lookup.
    RewardProbe& probe(const char* name) {
        return *engine.Find(name, true)->GetComponent<RewardProbe>();
    }
    // Sums both screens, so a test can count rewards without caring where they were routed.
    int rewards() { return probe("Shop").shop + probe("Over").gameOver; }
};

TEST_F(AdsManagerTest, StartUpInitialisesBothServicesWithTheConfiguredIdsAndLoadsOnce) {
    StartAds();
    const platform::AdsConfig& config = platform::AdServices::Of(engine).config();
    EXPECT_EQ(network->appId, config.networkAppId);
    // The video service's id is read from the advertising object, as the fixture keeps no pointer
    // to the scripted video service.
    EXPECT_EQ(ads().AppId, config.videoGameId);
    EXPECT_EQ(script.interstitialsCreated, 1);
    EXPECT_EQ(network->rewarded().lastUnit, config.rewardedVideo.unitId);
    const platform::AdRequest& r = network->rewarded().lastRequest;
    EXPECT_THAT(r.testDevices, ElementsAre("SIMULATOR", config.testDeviceId));
    EXPECT_THAT(r.keywords, ElementsAre("game"));
    EXPECT_EQ(r.gender, platform::AdGender::Male);
    ASSERT_TRUE(r.birthday);
    // Packs the date into one number to compare it at once: 1985 * 10000 + 1 * 100 + 1 = 19850101.
    EXPECT_EQ(r.birthday->year * 10000 + r.birthday->month * 100 + r.birthday->day, 19850101);
    EXPECT_EQ(r.childDirected, false);
    EXPECT_THAT(r.extras, ElementsAre(std::pair<std::string, std::string>{"color_bg", "9B30FF"}));
}

// Which service each show goes to, for every readiness of the two.
TEST_F(AdsManagerTest, EachShowTriesOneServiceThenTheOther) {
    struct Case {
        const char* name;
        bool video;    // both video placements ready
        bool network;  // the network's interstitial and rewarded video loaded
        // Expected content of script.shows after ShowInterstitial, ShowInterstitialAdmob and
        // ShowRewVideo, in that order.
        std::vector<std::string> interstitial, admob, rewarded;
    };
    // Only the first row tells the preferred service: video for ShowInterstitial and ShowRewVideo,
    // the network for ShowInterstitialAdmob. The next two rows show the fallback, and the last
    // that nothing is shown when neither is ready.
    const Case cases[] = {
        {"both ready",
         true,
         true,
         {"video:video"},
         {"network:interstitial"},
         {"video:rewardedVideo"}},
        {"video only", true, false, {"video:video"}, {"video:video"}, {"video:rewardedVideo"}},
        {"network only",
         false,
         true,
         {"network:interstitial"},
         {"network:interstitial"},
         {"network:rewarded"}},
        {"none", false, false, {}, {}, {}},
    };
    StartAds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int show = 0; show < 3; ++show) {
            // Set before RequestAdmobBoth, because a scripted network ad copies its flag in
            // LoadAd. The reload is needed for each show, since showing a network ad uses it up.
            script.networkInterstitial = script.networkRewarded = c.network;
            script.videoReady.clear();
            if (c.video)
                script.videoReady = {"video", "rewardedVideo"};
            ads().RequestAdmobBoth();  // the network's ads loaded afresh, as at start-up
            script.shows.clear();
            if (show == 0)
                ads().ShowInterstitial();
            else if (show == 1)
                ads().ShowInterstitialAdmob();
            else
                ads().ShowRewVideo();
            EXPECT_EQ(script.shows, show == 0   ? c.interstitial
                                    : show == 1 ? c.admob
                                                : c.rewarded)
                << "show " << show;
        }
    }
}

// The network's ads are loaded once: after its interstitial was shown, only the video service
// serves, and nothing is requested again.
TEST_F(AdsManagerTest, AfterTheNetworksAdIsSpentOnlyTheVideoServiceServes) {
    // Has to precede StartAds: the network's interstitial is loaded during start-up and would
    // otherwise stay unloaded.
    script.networkInterstitial = true;
    StartAds();
    ads().ShowInterstitial();
    // Records nothing: the network's ad is spent and no video placement is ready yet.
    ads().ShowInterstitial();
    // Needs no reload, as the scripted video service looks up this list at every IsReady.
    script.videoReady = {"video"};
    ads().ShowInterstitial();
    EXPECT_THAT(script.shows, ElementsAre("network:interstitial", "video:video"));
    EXPECT_EQ(script.interstitialsCreated, 1);
}

TEST_F(AdsManagerTest, OnlyAFinishedVideoRewards) {
    const std::pair<platform::ShowResult, int> cases[] = {
        {platform::ShowResult::Finished, 1},
        {platform::ShowResult::Skipped, 0},
        {platform::ShowResult::Failed, 0},
    };
    // networkRewarded stays false, so every show here goes to the video service. A placement is
    // not used up by a show, so one entry serves all three cases.
    script.videoReady = {"rewardedVideo"};
    StartAds();
    game().gameStatus = GAME_STATUS::GAME_OVER;
    for (const auto& [result, reward] : cases) {
        const int before = rewards();
        script.videoResult = result;
        ads().ShowRewVideo();
        EXPECT_EQ(rewards() - before, reward) << static_cast<int>(result);
    }
}

TEST_F(AdsManagerTest, TheNetworksVideoRewardsOnlyWhenWatched) {
    script.networkRewarded = true;
    StartAds();
    game().gameStatus = GAME_STATUS::GAME_OVER;
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        // Read when the ad is shown, not when it is loaded. The request that follows loads the ad
        // again, since the previous pass spent it.
        script.rewardedWatched = watched;
        ads().RequestAdmobBoth();
        const int before = rewards();
        ads().ShowRewVideo();
        EXPECT_EQ(rewards() - before, watched ? 1 : 0);
    }
}

// The reward goes to the armory while it is open, else to the Game Over screen's continue.
TEST_F(AdsManagerTest, TheRewardIsRoutedByTheGameStatus) {
    const std::pair<GAME_STATUS, const char*> cases[] = {
        {GAME_STATUS::SELECTION, "Shop"}, {GAME_STATUS::GAME_OVER, "Over"},
        {GAME_STATUS::PAUSE, "Over"},     {GAME_STATUS::GAME_PLAY, "Over"},
        {GAME_STATUS::SUCCESS, "Over"},   {GAME_STATUS::BEGIN, "Over"},
    };
    script.videoReady = {"rewardedVideo"};
    StartAds();
    for (const auto& [status, screen] : cases) {
        game().gameStatus = status;
        // The counters keep growing over the cases, so each case is judged by the difference.
        const int shop = probe("Shop").shop, over = probe("Over").gameOver;
        ads().ShowRewVideo();
        // The bool compares as 1 or 0, so the expected screen must get exactly one reward and the
        // other none.
        EXPECT_EQ(probe("Shop").shop - shop, std::string(screen) == "Shop") << screen;
        EXPECT_EQ(probe("Over").gameOver - over, std::string(screen) == "Over") << screen;
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(AdsManagerTest, ASecondCopyFromAReloadedSceneRemovesItself) {
    StartAds();
    AdsManager* first = &ads();
    // The first object has to outlive this scene change. The frames after it give the copy time to
    // remove itself.
    ASSERT_TRUE(engine.LoadScene("Splash"));
    Frames(3);
    // The same address and a count of one together show that the newcomer went and the first
    // object stayed.
    EXPECT_EQ(&ads(), first);
    EXPECT_EQ(engine.FindObjectsOfType<AdsManager>().size(), 1u);
}

}  // namespace
