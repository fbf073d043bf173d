#include "../GameFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/AutoType.h"

namespace {

class TextEffectsTest : public GameFixture {
protected:
    // 200 frames a second: every wait of this test ends exactly on a frame.
    void Step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 200 + 0.5); ++i)
            engine.Step(1.0 / 200);
    }
    std::string Typed() { return engine.Find("T")->GetComponent<platform::Text>()->text; }
};

// The cursor blinks for 1.8 s, each letter takes a frame and letterPause, the whole text stays
// 5 s, then the cycle starts again.
TEST_F(TextEffectsTest, AutoTypeBlinksTypesPausesAndStartsOver) {
    ASSERT_TRUE(engine.LoadSceneFromJson(R"({"name":"S","objects":[
        {"id":"t","name":"T","components":[{"type":"Text","text":"Tango five"},
            {"type":"AutoType","Typer":"t","AutoPlay":true,"letterPause":0.1}]}]})"))
        << errors;
    engine.Step(1.0 / 200);  // starts: the message is taken and the cursor shown
    const double letter = 0.1 + 1.0 / 200;
    struct Case {
        double at;  // seconds since the start
        const char* shown;
    } cases[] = {{0.1, "_"},
                 {0.3, ""},
                 {1.7, "_"},
                 {1.8 + 0.5 * letter, "T"},
                 {1.8 + 3.5 * letter, "Tang"},
                 {1.8 + 10 * letter + 0.1, "Tango five"},
                 {1.8 + 10 * letter + 4.9, "Tango five"},
                 {1.8 + 10 * letter + 5.1, "_"}};
    double now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        Step(c.at - now);
        now = c.at;
        EXPECT_EQ(Typed(), c.shown);
    }
    auto* type = engine.Find("T")->GetComponent<AutoType>();
    type->StopTyping();
    EXPECT_FALSE(engine.Find("T", true)->activeSelf());
}

TEST_F(TextEffectsTest, FadeClearsItsImageAndIsOpaqueWhiteWhenDisabled) {
    ASSERT_TRUE(engine.LoadSceneFromJson(R"({"name":"S","objects":[
        {"id":"f","name":"F","components":[{"type":"Image"},
            {"type":"Fade","img":"f","FadeSpeed":0.05}]}]})"))
        << errors;
    auto* image = engine.Find("F")->GetComponent<platform::Image>();
    engine.Step(1.0 / 200);
    EXPECT_LT(image->color.a, 1);
    EXPECT_GT(image->color.a, 0.8f) << "a step or two of FadeSpeed plus the frame time";
    Step(0.2);
    EXPECT_LE(image->color.a, 0) << "clear after about twenty steps";
    engine.Find("F")->SetActive(false);
    EXPECT_EQ(image->color, platform::Color(1, 1, 1, 1));
}

}  // namespace
