#include "app/Program.h"

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "platform/prefs/PrefsTool.h"

namespace app {

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x && *x) || (wayland && *wayland) || (driver && std::string(driver) == "offscreen");
}

}  // namespace

int RunProgram(int argc, char** argv) {
    // A reader that goes away (`vantage --events - | head`) must not kill the run before it can
    // report the failed write and save what it has: writes then fail with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "vantage: " << parsed.error << '\n';
        return 2;
    }
    Options& options = parsed.options;
    switch (options.command) {
        case Options::Command::Help:
            std::cout << Usage();
            return 0;
        case Options::Command::Version:
            std::cout << "vantage " << VANTAGE_VERSION << '\n';
            return 0;
        case Options::Command::Prefs:
            return platform::RunPrefsTool(options.prefsArgs, std::cout, std::cerr);
        case Options::Command::Play:
            break;
    }
    if (!options.headless && !HasDisplay()) {
        std::cerr << "vantage: no display to open a window on (DISPLAY is not set); run with "
                     "--headless to play "
                     "without one\n";
        return 1;
    }
    GameSession session(std::move(options));
    return session.Run();
}

}  // namespace app
