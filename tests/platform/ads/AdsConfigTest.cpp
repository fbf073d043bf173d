/*
 * Checks how the ads configuration is read, from a JSON text with Parse and from a file with Load.
 * Parse throws a DataError that tells where the fault is, while Load turns a failure into one
 * logged error and a config with ads switched off. The fault cases start mostly from the text that
 * Good() builds and spoil one place in it, so the expected message can be tied to that place. The
 * config in the asset directory is loaded too and has to pass without a single log message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../prefs/TempDir.h"
#include "platform/ads/AdsConfig.h"
#include "platform/core/DataError.h"
#include "platform/core/Log.h"

using namespace platform;
using ::testing::HasSubstr;

namespace {

// A config good in every part; each bad case below spoils one part of it.
std::string Good(const std::string& network = R"("interstitial": {"unitId": "i", "fillRate": 0.5},
    "rewardedVideo": {"unitId": "r"}, "banner": {"unitId": "b"})",
                 const std::string& top = "") {
    // top lands right after the opening brace, so a caller that passes it must end it with a
    // comma, as in "rewardedSeconds": 0, below. network closes the adNetwork object and must not
    // end with one. The test device is 32 hexadecimal digits in both cases of letters, which the
    // reader has to accept.
    return R"({)" + top + R"(
  "adNetwork": {"appId": "app", "testDevice": "0123456789abcdef0123456789ABCDEF", )" +
           network + R"(},
  "videoAds": {"gameId": "g", "placements": {"video": {}, "rewardedVideo": {"rewarded": true}}},
  "posters": [{"title": "T", "storePage": "T"}],
  "storePages": {"T": "https://example.com/t"}})";
}

TEST(AdsConfig, TheShippedConfigIsGood) {
    const std::filesystem::path path = std::filesystem::path(VANTAGE_ASSET_DIR) / "config/ads.json";
    Log log;
    std::string messages;
    // Text of every level is collected, so a mere warning about the config fails the test as well.
    log.AddSink([&](LogLevel, std::string_view text) { messages += std::string(text) + "\n"; });
    const AdsConfig config = AdsConfig::Load(path, "config/ads.json", log);
    EXPECT_TRUE(config.enabled) << messages;
    EXPECT_EQ(messages, "");
    EXPECT_TRUE(config.placements.contains("video"));
    EXPECT_TRUE(config.placements.at("rewardedVideo").rewarded);
    for (const char* title : {"Pellworth", "Marrowick", "Ostravel", "Quenbry"})
        EXPECT_TRUE(config.storePages.contains(title)) << title;
}

TEST(AdsConfig, ReadsTheValuesItIsGiven) {
    const AdsConfig config = AdsConfig::Parse(Good(), "ads.json");
    EXPECT_TRUE(config.enabled);
    EXPECT_EQ(config.interstitial.unitId, "i");
    // Good() gives a fillRate for the interstitial but none for the rewarded video, so the two
    // checks cover a value that is read and one that is filled in.
    EXPECT_FLOAT_EQ(config.interstitial.fillRate, 0.5f);
    EXPECT_FLOAT_EQ(config.rewardedVideo.fillRate, 1.0f) << "the default";
    EXPECT_FALSE(config.placements.at("video").rewarded);
}

// Each fault names the file and the place in it.
TEST(AdsConfig, EveryFaultNamesTheFileAndThePlace) {
    const std::pair<std::string, std::string> cases[] = {
        {"{", "ads.json:1:2:"},
        {"[]", "ads.json: the top level: an object is needed"},
        {Good(R"("interstitial": {"unitId": "i", "fillRate": 2}, "rewardedVideo": {"unitId": "r"},
               "banner": {"unitId": "b"})"),
         "ads.json: adNetwork.interstitial.fillRate: a number from 0 to 1 is needed"},
        {Good(R"("interstitial": {"unitId": "i", "failure": "sometimes"},
               "rewardedVideo": {"unitId": "r"}, "banner": {"unitId": "b"})"),
         "ads.json: adNetwork.interstitial.failure: \"sometimes\" is not one of"},
        {Good(R"("interstitial": {"unitId": 3}, "rewardedVideo": {"unitId": "r"},
               "banner": {"unitId": "b"})"),
         "ads.json: adNetwork.interstitial.unitId: a text is needed"},
        {Good(R"("rewardedVideo": {"unitId": "r"}, "banner": {"unitId": "b"})"),
         "ads.json: adNetwork.interstitial: missing"},
        {Good(R"("interstitial": {"unitId": "i", "fillrate": 1}, "rewardedVideo": {"unitId": "r"},
               "banner": {"unitId": "b"})"),
         "ads.json: adNetwork.interstitial.fillrate: unknown key"},
        {Good(R"("interstitial": {"unitId": "i"}, "rewardedVideo": {"unitId": "r"},
               "banner": {"unitId": "b"})",
              R"("rewardedSeconds": 0,)"),
         "ads.json: rewardedSeconds: a number from 0.1 to 600 is needed"},
    };
    for (const auto& [text, message] : cases) {
        try {
            AdsConfig::Parse(text, "ads.json");
            // Reached when Parse throws nothing. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const DataError& e) {
            EXPECT_THAT(e.what(), HasSubstr(message));
        }
    }
}

TEST(AdsConfig, PostersAndTestDeviceAreChecked) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"adNetwork": {"appId": "a", "testDevice": "xyz", "interstitial": {"unitId": "i"},
            "rewardedVideo": {"unitId": "r"}, "banner": {"unitId": "b"}}})",
         "adNetwork.testDevice: 32 hexadecimal characters are needed"},
        {[] {
             // The 16 characters replaced are exactly "storePage": "T" with its quotes. If Good()
             // no longer held that text, find would give npos and replace would throw while the
             // table is being built, outside the try below.
             std::string t = Good();
             return t.replace(t.find(R"("storePage": "T")"), 16, R"("storePage": "U")");
         }(),
         "posters[0].storePage: \"U\" is not a key of storePages"},
        {[] {
             // Replaces just the opening bracket, which puts the bad poster in front: it becomes
             // posters[0] and the good one moves to posters[1].
             std::string t = Good();
             return t.replace(t.find(R"([{"title")"), 1,
                              R"([{"title": "A", "background": "red"}, )");
         }(),
         "posters[0].background: a colour \"#rrggbb\" is needed"},
    };
    for (const auto& [text, message] : cases) {
        try {
            AdsConfig::Parse(text, "ads.json");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const DataError& e) {
            EXPECT_THAT(e.what(), HasSubstr(message));
        }
    }
}

// A bad or missing file is one message, and ads are off.
TEST(AdsConfig, ABadFileIsOneMessageAndAdsStayOff) {
    platform::testing::TempDir dir;
    const std::filesystem::path bad = dir.path() / "ads.json";
    // The first 40 characters end inside the key "testDevice", so the JSON is cut short. The
    // unnamed stream closes at the end of the statement, so the text is in the file before Load
    // reads it.
    std::ofstream(bad) << Good().substr(0, 40);
    for (const std::filesystem::path& path : {bad, dir.path() / "missing.json"}) {
        Log log;
        std::vector<std::string> errors;
        log.AddSink([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error)
                errors.emplace_back(text);
        });
        // The name in the second argument differs from the real path in the temporary directory,
        // so the check below shows that the message uses the given name.
        const AdsConfig config = AdsConfig::Load(path, "config/ads.json", log);
        EXPECT_FALSE(config.enabled);
        // Fatal, because the next lines read errors[0].
        ASSERT_EQ(errors.size(), 1u) << path;
        EXPECT_THAT(errors[0], HasSubstr("config/ads.json"));
        EXPECT_THAT(errors[0], HasSubstr("ads are off"));
    }
}

}  // namespace
