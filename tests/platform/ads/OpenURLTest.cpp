#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "../prefs/TempDir.h"
#include "platform/ads/OpenURL.h"
#include "platform/core/Log.h"

namespace {

// Puts a stand-in xdg-open first on PATH that writes its argument count and arguments to a
// file, so the test sees exactly what the opener was started with.
class OpenURLTest : public ::testing::Test {
protected:
    platform::testing::TempDir dir;
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::filesystem::path out = dir.path() / "args";

    void SetUp() override {
        const std::filesystem::path opener = dir.path() / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << out.string()
                              << ".tmp\" && mv \"" << out.string() << ".tmp\" \"" << out.string()
                              << "\"\n";
        chmod(opener.c_str(), 0755);
        setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }

    // What the opener wrote; empty when it did not run within two seconds.
    std::string Args() {
        for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The address reaches the opener as one argument, whatever a shell would have made of it.
TEST_F(OpenURLTest, TheOpenerGetsTheAddressAsOneArgument) {
    platform::Log log;
    const std::string url = "https://example.com/app?id=1;touch${IFS}pwned&x=$(id)|y";
    ASSERT_TRUE(platform::OpenURL(url, log));
    EXPECT_EQ(Args(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
}

TEST_F(OpenURLTest, AnotherSchemeIsRefusedAndNothingStarts) {
    platform::Log log;
    std::string errors;
    log.AddSink([&](platform::LogLevel, std::string_view text) { errors += text; });
    EXPECT_FALSE(platform::OpenURL("http://example.com", log));
    EXPECT_NE(errors.find("only https:// addresses are opened"), std::string::npos) << errors;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(OpenURLTest, NoOpenerOnThePathIsReported) {
    setenv("PATH", (dir.path() / "empty").c_str(), 1);
    platform::Log log;
    std::string errors;
    log.AddSink([&](platform::LogLevel, std::string_view text) { errors += text; });
    EXPECT_FALSE(platform::OpenURL("https://example.com", log));
    EXPECT_NE(errors.find("no xdg-open on PATH"), std::string::npos) << errors;
}

}  // namespace
