#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Limits of the options, stated in Usage() and in the messages that reject them.
constexpr double kMinFixedDt = 0.001;       // seconds; smaller steps make a run endless
constexpr double kMaxFixedDt = 1.0;         // seconds
constexpr int64_t kMaxFrames = 10'000'000;  // frames of one run, by --frames or --seconds
constexpr int kLevelsPerMode = 36;          // Sniper and Assault; a team match has one
constexpr int kMinWindowSide = 320;         // pixels, either side of --window
constexpr int kMaxWindowSide = 7680;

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
    // A windowed run steps fixedDt too and loads as a headless one does, so it shows the same
    // moments every time (the benchmarks; no command-line switch).
    bool fixedStep = false;
    std::string mode;  // "Sniper", "Assault" or "TDM" with --level
    int level = 0;     // 1.. with a mode (1 when --level is left out), else 0
    bool autoplay = false;
    float skill = 0.5f;      // of the built-in player [Limit: 0..1]
    std::string screenshot;  // PNG path
    int windowWidth = 1280;  // window size in pixels [Limit: kMinWindowSide..kMaxWindowSide]
    int windowHeight = 720;
    bool fullscreen = false;
    bool gles = false;  // an OpenGL ES 3.0 context (the phone's API) instead of GL 3.3 core

    std::vector<std::string> prefsArgs;  // what follows "prefs"
};

struct ParseResult {
    Options options;
    std::string error;  // one line naming the bad argument; empty when the line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
