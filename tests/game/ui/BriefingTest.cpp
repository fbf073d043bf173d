/*
 * Checks the briefing panel's typewriter effect by stepping the engine in exact small frames.
 * Activating the panel starts the typing for the mode and level set beforehand, and switching it
 * off and on starts it again. The text typed so far is read from the label, and the start button
 * appears only at the end.
 */
#include "MenuFixture.h"
#include "ui/LevelDesText.h"

namespace {

class BriefingTest : public MenuFixture {
protected:
    // The briefing panel opened for `level` of `mode`, at 200 frames a second so that every
    // 0.02 s wait ends exactly on a frame.
    void OpenBriefing(GAME_MODE mode, int level) {
        LoadMenu();
        game().GameMode = mode;
        game().currentLevel = level;
        Object("Briefing")->SetActive(true);
    }
    void Step(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses
        // none: 0.02 s gives 4 frames.
        for (int i = 0; i < static_cast<int>(seconds * 200 + 0.5); ++i)
            engine.Step(1.0 / 200);
    }
    std::string Typed() { return TextOf("Briefing/Story"); }
};

TEST_F(BriefingTest, TheLevelsBriefingIsTypedOneCharacterEveryFiftiethOfASecond) {
    const std::string story = "Practice mode: Shoot down 5 enemy soldiers guarding their area.";
    ASSERT_EQ(story.size(), 63u);
    OpenBriefing(GAME_MODE::Sniper, 1);
    EXPECT_EQ(Typed(), "P") << "the first character at once";
    EXPECT_FALSE(Shown("Briefing/StartButton"));
    for (int chars : {10, 32, 62}) {
        // Steps only for the characters still to come: from 1 to 10 it is 9 * 0.02 = 0.18 s, or 36
        // frames. Bytes equal characters in this text.
        Step(0.02 * (chars - static_cast<int>(Typed().size())));
        EXPECT_EQ(Typed(), story.substr(0, static_cast<size_t>(chars)));
        EXPECT_FALSE(Shown("Briefing/StartButton"));
    }
    Step(0.02);
    EXPECT_EQ(Typed(), story);
    EXPECT_FALSE(Shown("Briefing/StartButton")) << "one more pause after the last character";
    Step(0.02);
    EXPECT_TRUE(Shown("Briefing/StartButton"));
}

TEST_F(BriefingTest, EachModeTypesItsOwnListAndReopeningStartsOver) {
    OpenBriefing(GAME_MODE::Assault, 36);
    Step(0.5);
    // Half a second is 25 waits, so 26 characters are out, enough for this prefix of 24.
    EXPECT_EQ(Typed().rfind("Target and shoot down 11", 0), 0u) << Typed();
    Object("Briefing")->SetActive(false);
    game().GameMode = GAME_MODE::Sniper;
    game().currentLevel = 15;
    Object("Briefing")->SetActive(true);
    EXPECT_EQ(Typed(), "Y");
    Step(5);
    EXPECT_EQ(Typed(),
              "You’re standing on a bridge with 8 enemy cars approaching.Shoot the drivers "
              "before the cars cross you!")
        << "whole characters: the apostrophe is three bytes";
}

TEST_F(BriefingTest, ALevelWithoutABriefingTypesTheTextLeftFromLastTime) {
    OpenBriefing(GAME_MODE::Sniper, 2);
    Step(3);
    const std::string last = Typed();
    Object("Briefing")->SetActive(false);
    // Changed while the panel is off, since the level is taken up when it is switched on.
    game().currentLevel = 37;
    Object("Briefing")->SetActive(true);
    Step(3);
    EXPECT_EQ(Typed(), last);
}

}  // namespace
