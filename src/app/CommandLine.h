#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asks for. See Usage() for the options.
struct Options {
    enum class Command { Play, Prefs, Help, Version };
    Command command = Command::Play;

    bool headless = false;
    std::string dataDir;            // empty: the default data directory
    std::string scene;              // empty: the first scene of the build list
    std::optional<int64_t> frames;  // stop after this many frames
    std::optional<double> seconds;  // stop after this much unscaled time
    std::string inputFile;          // scripted input
    std::string eventsFile;         // "-" = standard output
    uint32_t seed = 1;
    double fixedDt = 1.0 / 60.0;  // frame step of headless runs
    std::string mode;             // "Sniper", "Assault" or "TDM" with --level
    int level = 0;
    bool autoplay = false;
    std::string screenshot;  // PNG path

    std::vector<std::string> prefsArgs;  // what follows "prefs"
};

struct ParseResult {
    Options options;
    std::string error;  // one line naming the bad argument; empty when the line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
