#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace app {

namespace {

constexpr int kLevelsPerMode = 36;

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseSeconds(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

std::string Usage() {
    return "usage: vantage [options]\n"
           "       vantage prefs [--data-dir DIR] list | get KEY | set KEY VALUE | reset\n"
           "       vantage --help | --version\n"
           "options:\n"
           "  --headless             no window, no GL, no audio device; fixed frame step\n"
           "  --data-dir DIR         where the preference store lives\n"
           "  --scene NAME           start in this scene instead of the splash\n"
           "  --frames N             stop after N frames\n"
           "  --seconds S            stop after S seconds of unscaled time\n"
           "  --input FILE           scripted input, one JSON object a line\n"
           "  --events FILE|-        write the JSON-lines event log there (- = standard output)\n"
           "  --seed N               seeds every random draw: same seed, same run\n"
           "  --fixed-dt S           frame step of headless runs (default 1/60)\n"
           "  --mode Sniper|Assault|TDM --level N\n"
           "                         start that mission directly, through the menus' own paths\n"
           "  --autoplay             a built-in player plays the missions\n"
           "  --screenshot FILE      save the last rendered frame as PNG\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    if (!args.empty() && args[0] == "prefs") {
        o.command = Options::Command::Prefs;
        o.prefsArgs.assign(args.begin() + 1, args.end());
        return result;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.command = Options::Command::Help;
        } else if (a == "--version") {
            o.command = Options::Command::Version;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--data-dir" || a == "--scene" || a == "--input" || a == "--events" ||
                   a == "--screenshot" || a == "--mode" || a == "--frames" || a == "--seconds" ||
                   a == "--seed" || a == "--fixed-dt" || a == "--level") {
            if (!value(v) || v.empty())
                return fail(a + " needs a value");
            if (a == "--data-dir")
                o.dataDir = v;
            if (a == "--scene")
                o.scene = v;
            if (a == "--input")
                o.inputFile = v;
            if (a == "--events")
                o.eventsFile = v;
            if (a == "--screenshot")
                o.screenshot = v;
            if (a == "--mode") {
                if (v != "Sniper" && v != "Assault" && v != "TDM") {
                    return fail("--mode " + v + ": expected Sniper, Assault or TDM");
                }
                o.mode = v;
            }
            if (a == "--frames") {
                int64_t n = 0;
                if (!ParseNumber(v, n) || n < 0)
                    return fail("--frames " + v + ": expected a whole number >= 0");
                o.frames = n;
            }
            if (a == "--seconds") {
                double s = 0;
                if (!ParseSeconds(v, s) || s < 0)
                    return fail("--seconds " + v + ": expected a number of seconds >= 0");
                o.seconds = s;
            }
            if (a == "--seed") {
                uint32_t n = 0;
                if (!ParseNumber(v, n))
                    return fail("--seed " + v + ": expected a whole number 0..4294967295");
                o.seed = n;
            }
            if (a == "--fixed-dt") {
                double s = 0;
                if (!ParseSeconds(v, s) || s <= 0 || s > 1)
                    return fail("--fixed-dt " + v + ": expected seconds in (0, 1]");
                o.fixedDt = s;
            }
            if (a == "--level") {
                int n = 0;
                if (!ParseNumber(v, n))
                    return fail("--level " + v + ": expected a level number");
                o.level = n;
            }
        } else {
            return fail("unknown argument \"" + a + "\" (see vantage --help)");
        }
    }
    if (!o.mode.empty() && o.level == 0)
        o.level = 1;
    if (o.level != 0 && o.mode.empty())
        return fail("--level needs --mode");
    if (!o.mode.empty()) {
        if (o.mode == "TDM" && o.level != 1)
            return fail("--level " + std::to_string(o.level) + ": a team match has level 1 only");
        if (o.level < 1 || o.level > kLevelsPerMode) {
            return fail("--level " + std::to_string(o.level) + ": levels are 1.." +
                        std::to_string(kLevelsPerMode));
        }
        if (!o.scene.empty())
            return fail("--scene and --mode cannot be used together");
    }
    return result;
}

}  // namespace app
