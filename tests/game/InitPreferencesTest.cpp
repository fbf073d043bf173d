#include "GameFixture.h"

#include "game/AppConstants.h"

namespace {

class InitPreferencesTest : public GameFixture {
protected:
    // Runs the preference pass as a scene start does.
    void StartPass() {
        ASSERT_TRUE(engine.LoadSceneFromJson(R"({"name": "P", "objects": [
            {"name": "Prefs", "components": [{"type": "InitPreferences"}]}]})"));
        Frames(1);
    }
    int32_t Get(const std::string& key) { return prefs->GetInt(key); }
};

TEST_F(InitPreferencesTest, AFreshInstallGetsTheFirstRunValues) {
    StartPass();
    const std::pair<std::string, int32_t> expected[] = {
        {"IS_FIRST_TIME", 1},
        {"IS_UPDATED_1_4", 1},
        {"GamePlayHealth", 10},
        {"IS_LOCKED_GUN1", 1},
        {"IS_LOCKED_GUN5", 0},
        {"Assault_IS_LOCKED_GUN1", 1},
        {"Assault_IS_LOCKED_GUN2", 0},
        {"LEVEL_Sniper", 1},
        {"LEVEL_Assault", 1},
        {"TOTAL_STARS", 0},
        {"SCORES", 0},
        {"INTERSTITIAL_AD", 0},
        {"LEVEL_STARS10", 0},
        {"LEVEL_REMAINING_TIME10", 0},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_TRUE(prefs->HasKey(key)) << key;
        EXPECT_EQ(Get(key), value) << key;
    }
    int perLevel = 0;
    for (const auto& [key, value] : prefs->store().List()) {
        perLevel += key.rfind("LEVEL_STARS", 0) == 0 || key.rfind("LEVEL_REMAINING_TIME", 0) == 0;
    }
    EXPECT_EQ(perLevel, 20) << "levels 1..10 only";
    EXPECT_FALSE(prefs->HasKey("LEVEL_STARS11"));
    EXPECT_FALSE(prefs->HasKey("TDM"));
}

TEST_F(InitPreferencesTest, AnOlderInstallKeepsItsProgressAndCleansItsGunFlags) {
    prefs->SetFlag(AppConstants::IS_FIRST_TIME, true);
    prefs->SetInt("LEVEL_Sniper", 9);
    prefs->SetInt("TOTAL_STARS", 12345);
    prefs->SetInt("SCORES", 777);
    prefs->SetInt("LEVEL_STARS3", 6);
    prefs->SetInt("IS_LOCKED_GUN2", 2);
    prefs->SetInt("Assault_IS_LOCKED_GUN3", 1);
    prefs->SetInt("INTERSTITIAL_AD", 5);
    StartPass();
    EXPECT_EQ(Get("LEVEL_Sniper"), 9);
    EXPECT_EQ(Get("TOTAL_STARS"), 12345);
    EXPECT_EQ(Get("SCORES"), 777);
    EXPECT_EQ(Get("LEVEL_STARS3"), 6);
    EXPECT_EQ(Get("IS_LOCKED_GUN2"), 0) << "a flag holding 2 is not owned";
    EXPECT_EQ(Get("Assault_IS_LOCKED_GUN3"), 1);
    EXPECT_EQ(Get("INTERSTITIAL_AD"), 0);
    EXPECT_TRUE(prefs->HasKey("LEVEL_Assault")) << "read and written back, so created with 0";
    EXPECT_EQ(Get("LEVEL_Assault"), 0);
    EXPECT_EQ(Get("IS_UPDATED_1_4"), 1);
}

TEST_F(InitPreferencesTest, ALaterStartOnlyRefillsThePlayTokens) {
    StartPass();
    prefs->SetInt("GamePlayHealth", 3);
    prefs->SetInt("LEVEL_Assault", 4);
    int writes = 0;
    prefs->store().SetChangeListener([&](std::string_view key, int32_t) {
        ++writes;
        EXPECT_EQ(key, "GamePlayHealth");
    });
    StartPass();
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(Get("GamePlayHealth"), 10);
    EXPECT_EQ(Get("LEVEL_Assault"), 4);
}

}  // namespace
