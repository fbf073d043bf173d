/*
 * Checks DefaultDataDir against a table of environments, passed in as a lookup function so that
 * the table supplies the variables instead of the process.
 */
#include "platform/prefs/DataDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace platform {
namespace {

struct EnvCase {
    const char* name;
    std::map<std::string, std::string> env;
    std::string expected;
};

class DataDirTest : public ::testing::TestWithParam<EnvCase> {};

TEST_P(DataDirTest, PrefersAbsoluteXdgThenHome) {
    const auto& env = GetParam().env;
    // Answers like getenv, with null for a variable that is not set, so unset and empty stay
    // distinct. The returned pointer leads into `env`, which outlives the call.
    auto lookup = [&env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DefaultDataDir(lookup), std::filesystem::path(GetParam().expected));
}

// An empty or relative XDG_DATA_HOME falls through to HOME. Without an absolute HOME either, the
// result is an empty path.
INSTANTIATE_TEST_SUITE_P(
    Table, DataDirTest,
    ::testing::Values(
        EnvCase{"Xdg", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "/x/data/vantage"},
        EnvCase{"EmptyXdg",
                {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
                "/home/p/.local/share/vantage"},
        EnvCase{"RelativeXdg",
                {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}},
                "/home/p/.local/share/vantage"},
        EnvCase{"HomeOnly", {{"HOME", "/home/p"}}, "/home/p/.local/share/vantage"},
        EnvCase{"Neither", {}, ""}, EnvCase{"RelativeHome", {{"HOME", "p"}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
