/*
 * Checks that ill-formed UTF-8 is turned into replacement characters, first by the helper
 * functions and then on the way through the text log and the event log. One table of broken and
 * repaired texts feeds both tests. In the second, each text produces two JSON lines, which are
 * read back in the order they were emitted.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Utf8.h"

using namespace platform;

namespace {

struct BadText {
    const char* what;
    std::string bytes;
    std::string repaired;
};

// U+FFFD in UTF-8. It has to be defined above the table, which is built from it: globals in one
// file are initialised from top to bottom.
const std::string kFFFD = "\xEF\xBF\xBD";

// A sequence that is merely cut short yields one replacement for all its bytes, so E2 82 before
// "z" gives one. Bytes that cannot form a prefix of a valid sequence are replaced singly, so the
// surrogate ED A0 80 gives three.
const std::vector<BadText> kBadTexts = {
    {"a stray continuation byte", "a\x80z", "a" + kFFFD + "z"},
    {"a byte that never starts a sequence", "\xFF", kFFFD},
    {"a truncated two-byte sequence at the end", "caf\xC3", "caf" + kFFFD},
    {"a truncated three-byte sequence before ASCII", "\xE2\x82z", kFFFD + "z"},
    {"a truncated four-byte sequence", "\xF0\x9F\x98", kFFFD},
    {"an overlong slash: each byte on its own", "\xC0\xAF", kFFFD + kFFFD},
    {"an overlong three-byte form", "\xE0\x80\xAF", kFFFD + kFFFD + kFFFD},
    {"a UTF-16 surrogate", "\xED\xA0\x80", kFFFD + kFFFD + kFFFD},
    {"past U+10FFFF", "\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD},
    {"Latin-1 text from an old file",
     "Gr\xFC\xDF"
     "e",
     "Gr" + kFFFD + kFFFD + "e"},
    {"well-formed text is kept", "caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x82\xAC",
     "caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x82\xAC"},
};

TEST(TextLogTest, IllFormedBytesBecomeReplacementCharacters) {
    for (const BadText& t : kBadTexts) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(ValidUtf8(t.bytes), t.repaired);
        // Valid means that repair changes nothing, so the expected answer follows from the table.
        EXPECT_EQ(IsValidUtf8(t.bytes), t.bytes == t.repaired);
    }
}

TEST(TextLogTest, BothLogsCarryBadTextAsReplacementCharacters) {
    Engine engine;
    std::ostringstream events;
    engine.events().Attach(events);
    std::vector<std::string> received;
    engine.log().AddSink([&](LogLevel, std::string_view text) { received.emplace_back(text); });
    // The program's own bridge from the log to the event log.
    engine.log().AddSink([&](LogLevel level, std::string_view text) {
        engine.events().Emit(
            {{"ev", "log"}, {"level", Log::LevelName(level)}, {"text", std::string(text)}});
    });
    // Two ways in: a warning reaches the event log through the sink above, while the "path" text
    // goes there directly.
    for (const BadText& t : kBadTexts) {
        engine.log().Warning(t.bytes);
        engine.events().Emit({{"ev", "active"}, {"path", t.bytes}, {"value", true}});
    }
    ASSERT_EQ(received.size(), kBadTexts.size());
    std::istringstream lines(events.str());
    std::string line;
    for (size_t i = 0; i < kBadTexts.size(); ++i) {
        SCOPED_TRACE(kBadTexts[i].what);
        EXPECT_EQ(received[i], kBadTexts[i].repaired);
        // The "log" line comes first because the sink emits during the Warning call.
        ASSERT_TRUE(std::getline(lines, line)) << "the event log went on";
        EXPECT_EQ(nlohmann::json::parse(line).at("text"), kBadTexts[i].repaired);
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(nlohmann::json::parse(line).at("path"), kBadTexts[i].repaired);
    }
}

}  // namespace
