#include <gmock/gmock.h>

#include <sstream>

#include "MenuFixture.h"
#include "platform/ads/AdServices.h"

namespace {

using ::testing::HasSubstr;

// The main menu's two store buttons, pressed on the real menu scene, open the pages named in
// the ads configuration through the ad services (headless: logged, not opened).
class StorePageButtonsTest : public MenuFixture {
protected:
    std::ostringstream events;

    void OpenMenuWith(const std::string& moreGames, const std::string& rateUs) {
        platform::AdsConfig config;
        config.storePages["MoreGames"] = moreGames;
        config.storePages["RateUs"] = rateUs;
        engine.AddSubsystem<platform::AdServices>(engine, std::move(config));
        engine.events().Attach(events);
        LoadMenu();
    }
};

TEST_F(StorePageButtonsTest, EachButtonOpensItsHttpsPage) {
    OpenMenuWith("https://pages.test/more", "https://pages.test/rate");
    Click("MainMenu/MoreGamesButton");
    Click("MainMenu/RateUsButton");
    EXPECT_THAT(events.str(), HasSubstr(R"("url":"https://pages.test/more")"));
    EXPECT_THAT(events.str(), HasSubstr(R"("url":"https://pages.test/rate")"));
    EXPECT_THAT(log, HasSubstr("store page https://pages.test/rate"));
    EXPECT_TRUE(errors.empty()) << errors;
}

// The check of the address itself is the ad services' (tested there); this is the button's
// way to it.
TEST_F(StorePageButtonsTest, AnAddressThatIsNotHttpsIsRefusedAndSaidSo) {
    OpenMenuWith("https://pages.test/more", "http://pages.test/rate");
    Click("MainMenu/RateUsButton");
    EXPECT_THAT(errors, HasSubstr("refused to open \"http://pages.test/rate\""));
    EXPECT_THAT(events.str(), ::testing::Not(HasSubstr("storepage")));
}

}  // namespace
