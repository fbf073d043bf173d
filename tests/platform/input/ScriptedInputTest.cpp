/*
 * Checks scripted input, a text with one JSON object per line that stands for a key, axis, button,
 * pointer or click event. Parse() turns text into events or gives a single error with file name
 * and line, Load() does so from a path with a size limit, and Attach() hands the events to an
 * engine, which delivers them as it is stepped. The tests follow that path: faulty lines first,
 * then the limits, then a good script, and finally the frames on which events arrive.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

using namespace platform;

namespace {

// The error is compared as a whole, so a change of wording in the parser needs the same change
// here.
struct BadCase {
    const char* text;
    const char* error;
};

class ScriptedInputErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(ScriptedInputErrors, NameTheFileLineAndFault) {
    std::vector<ScriptedInputEvent> events;
    std::string error;
    EXPECT_FALSE(ScriptedInput::Parse(GetParam().text, "play.jsonl", events, error));
    EXPECT_EQ(error, GetParam().error);
    // The list stays empty even when good lines come before the bad one, as in the first case, so
    // a caller never gets half a script.
    EXPECT_TRUE(events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptedInputErrors,
    ::testing::Values(
        BadCase{"{\"at\":1,\"key\":113,\"down\":true}\n{oops", "play.jsonl:2: not valid JSON"},
        BadCase{"[1,2]", "play.jsonl:1: expected a JSON object {...}"},
        BadCase{"{\"key\":113,\"down\":true}",
                "play.jsonl:1: needs exactly one of \"at\" (seconds) or \"frame\""},
        BadCase{"{\"at\":1,\"frame\":2,\"key\":113,\"down\":true}",
                "play.jsonl:1: needs exactly one of \"at\" (seconds) or \"frame\""},
        BadCase{"{\"at\":-1,\"key\":113,\"down\":true}",
                "play.jsonl:1: \"at\" must be a number of seconds >= 0"},
        BadCase{"{\"frame\":1.5,\"key\":113,\"down\":true}",
                "play.jsonl:1: \"frame\" must be a whole number >= 0"},
        BadCase{"{\"at\":1,\"key\":113}", "play.jsonl:1: missing \"down\" (true or false)"},
        BadCase{"{\"at\":1,\"key\":0,\"down\":true}",
                "play.jsonl:1: \"key\" must be a key code 1..1023"},
        BadCase{"{\"at\":1,\"axis\":\"Horizontal\"}",
                "play.jsonl:1: \"axis\" needs a \"value\" number"},
        BadCase{"{\"at\":1,\"pointer\":[1],\"down\":true}",
                "play.jsonl:1: \"pointer\" must be [x, y] in pixels"},
        BadCase{"{\"at\":1,\"click\":\"\"}", "play.jsonl:1: \"click\" must be a non-empty text"},
        BadCase{"{\"at\":1,\"key\":113,\"button\":\"Jump\",\"down\":true}",
                "play.jsonl:1: needs exactly one of \"key\", \"axis\", \"button\", \"pointer\", "
                "\"click\""},
        BadCase{"{\"at\":1,\"key\":113,\"down\":true,\"hold\":2}",
                "play.jsonl:1: unknown field \"hold\""},
        BadCase{"{\"at\":2,\"key\":113,\"down\":true}\n\n{\"at\":1,\"key\":113,\"down\":false}",
                "play.jsonl:3: \"at\" goes back in time (after 2.000000)"},
        // Quoted texts stay on one line; numbers fit the float they go to.
        BadCase{"{\"at\":1,\"key\":113,\"down\":true,\"a\\nb\":2}",
                "play.jsonl:1: unknown field \"a\\nb\""},
        BadCase{"{\"at\":1,\"click\":\"Canvas\\nMenu\"}",
                "play.jsonl:1: \"click\" must not hold control characters"},
        BadCase{"{\"at\":1,\"button\":\"Jump\\u0000\",\"down\":true}",
                "play.jsonl:1: \"button\" must not hold control characters"},
        BadCase{"{\"at\":1,\"axis\":\"Horizontal\",\"value\":1e39}",
                "play.jsonl:1: \"value\" must be within -1e6..1e6"},
        BadCase{"{\"at\":1,\"pointer\":[1e39,0]}",
                "play.jsonl:1: \"pointer\" coordinates must be within -1e6..1e6 pixels"}));

TEST(ScriptedInputParse, ALineMayHoldUpTo4096Bytes) {
    // A comment line padded to the length under test, then a good line after it.
    auto script = [](size_t length, const char* end) {
        // The # is one byte and the x's are length - 1, so the first line has exactly the wanted
        // length without its ending.
        return "#" + std::string(length - 1, 'x') + end + "{\"at\":1,\"key\":113,\"down\":true}";
    };
    std::vector<ScriptedInputEvent> events;
    std::string error;
    EXPECT_TRUE(ScriptedInput::Parse(script(4096, "\n"), "p", events, error)) << error;
    // The carriage return would make 4097 bytes, so it has to count as part of the line ending.
    EXPECT_TRUE(ScriptedInput::Parse(script(4096, "\r\n"), "p", events, error)) << error;
    // The limit holds for comment lines too, although their content is skipped.
    EXPECT_FALSE(ScriptedInput::Parse(script(4097, "\n"), "p", events, error));
    EXPECT_EQ(error, "p:1: longer than 4096 bytes (the limit of a line)");
}

TEST(ScriptedInputLoad, ReadsWhatAFileOrDeviceHoldsWithinTheLimits) {
    // The process id keeps test runs at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("vantage-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto large = dir / "large.jsonl";
    // Creates the file empty, because resize_file needs an existing one. It then grows to one byte
    // over the limit without that much data being written here.
    std::ofstream(large).close();
    std::filesystem::resize_file(large, ScriptedInput::kMaxFileBytes + 1);
    // A device such as /dev/zero has no end and no useful size, so the limit must be applied while
    // reading and not only to the size a file reports.
    const std::pair<std::string, std::string> bad[] = {
        {dir.string(), dir.string() + ": is a directory, not a scripted input file"},
        {"/dev/zero", "/dev/zero: larger than 16 MiB (the limit of a scripted input file)"},
        {large.string(),
         large.string() + ": larger than 16 MiB (the limit of a scripted input file)"},
        {(dir / "none.jsonl").string(),
         (dir / "none.jsonl").string() +
             ": cannot open the scripted input file: No such file or directory"},
    };
    for (const auto& [path, message] : bad) {
        std::string error;
        EXPECT_EQ(ScriptedInput::Load(path, error), nullptr) << path;
        EXPECT_EQ(error, message);
    }
    std::string error;
    // An empty input is a valid script with no events, so it loads and is finished from the start.
    auto empty = ScriptedInput::Load("/dev/null", error);
    ASSERT_NE(empty, nullptr) << error;
    EXPECT_TRUE(empty->finished());
    std::filesystem::remove_all(dir);
}

TEST(ScriptedInputParse, ReadsEveryKindAndSkipsBlankAndCommentLines) {
    // Mixes both line endings, a comment and a blank line. Two events share the time 1.0, which is
    // allowed; only going back is an error.
    const char* text =
        "# a walk\n"
        "{\"at\":1.0,\"key\":113,\"down\":true}\r\n"
        "\n"
        "{\"at\":1.0,\"axis\":\"Horizontal\",\"value\":1}\n"
        "{\"at\":2,\"button\":\"Jump\",\"down\":true}\n"
        "{\"frame\":3,\"pointer\":[640,360],\"down\":true}\n"
        "{\"at\":4,\"click\":\"Canvas/MainMenu/PlayButton\"}\n";
    std::vector<ScriptedInputEvent> e;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse(text, "x", e, error)) << error;
    // Seven lines, less the comment and the blank one.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[0].key, 113);
    EXPECT_EQ(e[1].kind, ScriptedInputEvent::Kind::Axis);
    EXPECT_EQ(e[3].byFrame, true);
    EXPECT_EQ(e[3].position, Vector2(640, 360));
    EXPECT_EQ(e[4].name, "Canvas/MainMenu/PlayButton");
}

TEST(ScriptedInputFeed, DeliversEachEventOnTheFrameItIsDue) {
    Engine engine;
    engine.CreateEmptyScene("Test");
    Input& input = engine.AddSubsystem<Input>(engine);
    std::vector<ScriptedInputEvent> events;
    std::string error;
    // The first line is due by time and the second by frame number. The second falls due earlier,
    // so an event still waiting for its time must not hold back those after it.
    ASSERT_TRUE(ScriptedInput::Parse(
        "{\"at\":0.5,\"key\":113,\"down\":true}\n{\"frame\":3,\"button\":\"Jump\",\"down\":true}",
        "x", events, error));
    ASSERT_TRUE(ScriptedInput::Attach(engine, std::make_unique<ScriptedInput>(events, "x")));
    // Frames are counted from 1, so a 0 left at the end means the event never came.
    int downFrame = 0, jumpFrame = 0;
    for (int f = 1; f <= 40; ++f) {
        engine.Step(1.0 / 60);
        // True only on the frame of the press. A second delivery within the 40 frames would
        // overwrite the number and fail the check.
        if (input.GetKeyDown('q'))
            downFrame = f;
        if (input.GetButtonDown("Jump"))
            jumpFrame = f;
    }
    EXPECT_EQ(downFrame, 30);  // unscaled time 0.5 s is reached on frame 30
    EXPECT_EQ(jumpFrame, 3);
}

}  // namespace
