/*
 * Turns the argument list into Options, or into the first error as one line of text.
 * ParseCommandLine walks the arguments once: switches set their flag, and an option with a value
 * goes through SetValue, which checks that value alone. Rules that span options wait until the
 * loop has ended; CheckMission then settles mode and level, and CheckRunLength the length of the
 * run and the window switches. A Typed record carries some of the text as given from the loop to
 * these checks.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/BuildList.h"
#include "platform/input/ScriptedInput.h"

namespace app {

namespace {

// The whole text must be the number: "12x" stops with ptr before end and is refused, though out
// already holds 12. std::from_chars takes no leading space or plus sign, takes a minus only for
// signed types, and reports a value too large for T as an error.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseSeconds(const std::string& text, double& out) {
    try {
        // std::stod throws on text with no number and on a value out of range, and both end in the
        // catch. It stops early at trailing text, so "1.5s" gives used 3 against a size of 4 and
        // fails; "inf" and "nan" parse whole and are refused by isfinite.
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// "2400x1080" -> width and height, each within the window limits.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    // "2400x1080" splits at index 4 into "2400" and "1080". A missing side leaves an empty string
    // and a second x stays in h, and ParseNumber refuses both.
    const std::string w = text.substr(0, x), h = text.substr(x + 1);
    if (!ParseNumber(w, width) || !ParseNumber(h, height))
        return false;
    auto inRange = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
    return inRange(width) && inRange(height);
}

std::string SceneNames() {
    std::string names;
    for (const std::string& scene : StartableScenes())
        names += (names.empty() ? "" : ", ") + scene;
    return names;
}

std::string Range(int first, int last) {
    return std::to_string(first) + ".." + std::to_string(last);
}

// What the checks across options need to quote as it was typed.
struct Typed {
    // The level stays text until CheckMission, because its range depends on a mode that may come
    // later. An empty fixedDt tells CheckRunLength that the default step is in use.
    std::string level, seconds, fixedDt;
    bool window = false;  // --window or --fullscreen
};

// The options that take a value; `v` is that value, never empty. Returns an error or "".
std::string SetValue(Options& o, const std::string& a, const std::string& v, Typed& typed) {
    if (a == "--data-dir") {
        o.dataDir = v;
    } else if (a == "--scene") {
        const std::vector<std::string> scenes = StartableScenes();
        if (std::find(scenes.begin(), scenes.end(), v) == scenes.end())
            return "--scene " + v + ": not a scene of the game; scenes are " + SceneNames();
        o.scene = v;
    } else if (a == "--input") {
        o.inputFile = v;
    } else if (a == "--events") {
        o.eventsFile = v;
    } else if (a == "--screenshot") {
        o.screenshot = v;
    } else if (a == "--mode") {
        if (v != "Sniper" && v != "Assault" && v != "TDM")
            return "--mode " + v + ": expected Sniper, Assault or TDM";
        o.mode = v;
    } else if (a == "--frames") {
        int64_t n = 0;
        if (!ParseNumber(v, n) || n < 0 || n > kMaxFrames)
            return "--frames " + v + ": expected a whole number 0.." + std::to_string(kMaxFrames);
        o.frames = n;
    } else if (a == "--seconds") {
        double s = 0;
        if (!ParseSeconds(v, s) || s < 0)
            return "--seconds " + v + ": expected a number of seconds >= 0";
        o.seconds = s;
        typed.seconds = v;
    } else if (a == "--seed") {
        uint32_t n = 0;
        if (!ParseNumber(v, n))
            return "--seed " + v + ": expected a whole number 0..4294967295";
        o.seed = n;
    } else if (a == "--fixed-dt") {
        double s = 0;
        if (!ParseSeconds(v, s) || s < kMinFixedDt || s > kMaxFixedDt)
            return "--fixed-dt " + v + ": expected seconds in 0.001..1";
        o.fixedDt = s;
        typed.fixedDt = v;
    } else if (a == "--level") {
        typed.level = v;
    } else if (a == "--skill") {
        double skill = 0;
        if (!ParseSeconds(v, skill) || skill < 0 || skill > 1)
            return "--skill " + v + ": expected a number 0..1 (0.5 an average player)";
        o.skill = static_cast<float>(skill);
    } else if (a == "--window") {
        typed.window = true;
        if (!ParseWindowSize(v, o.windowWidth, o.windowHeight)) {
            return "--window " + v + ": expected WIDTHxHEIGHT in pixels, each side " +
                   Range(kMinWindowSide, kMaxWindowSide);
        }
    }
    return "";
}

// This list and the branches of SetValue must name the same options. One missing here is reported
// as an unknown argument; one without a branch in SetValue would be accepted and dropped, since
// SetValue then falls through to its empty string.
bool TakesValue(const std::string& a) {
    static const char* const kOptions[] = {
        "--data-dir", "--scene", "--input",    "--events", "--screenshot", "--mode", "--frames",
        "--seconds",  "--seed",  "--fixed-dt", "--level",  "--window",     "--skill"};
    for (const char* option : kOptions)
        if (a == option)
            return true;
    return false;
}

// The level, checked against the mode once both are known (they come in any order).
std::string CheckMission(Options& o, const std::string& levelText) {
    if (o.mode.empty())
        return levelText.empty() ? "" : "--level needs --mode";
    if (!o.scene.empty())
        return "--scene and --mode cannot be used together";
    const int last = o.mode == "TDM" ? 1 : kLevelsPerMode;
    const std::string range =
        o.mode == "TDM" ? "a team match has level 1 only" : "levels are " + Range(1, last);
    // An omitted --level leaves 1, which lies in either range, so the range message below has a
    // typed level to quote. For TDM last is 1, so "--level 2" is refused there and accepted for
    // Sniper.
    int level = 1;
    if (!levelText.empty() && !ParseNumber(levelText, level))
        return "--level " + levelText + ": expected a level number; " + range;
    if (level < 1 || level > last)
        return "--level " + levelText + ": " + range;
    o.level = level;
    return "";
}

// A run must end: --seconds may not ask for more frames of the headless step than --frames
// may. Checked after the loop, as --fixed-dt may come after --seconds.
std::string CheckRunLength(const Options& o, const Typed& typed) {
    // At the default step of 1/60 s the limit of 10,000,000 frames is reached at about 166,667 s.
    // The same S passes or fails with the step: 20,000 s is 1,200,000 frames at 1/60 but
    // 20,000,000 at 0.001.
    if (o.seconds && *o.seconds / o.fixedDt > static_cast<double>(kMaxFrames)) {
        const std::string step = typed.fixedDt.empty() ? "1/60" : typed.fixedDt;
        // The quotient is capped at 1e18 before the cast, because converting a double beyond the
        // range of int64_t is undefined, and S may be any finite number, such as 1e300.
        return "--seconds " + typed.seconds + ": a run takes at most " +
               std::to_string(kMaxFrames) + " frames, and a frame step of " + step + " s makes " +
               std::to_string(static_cast<int64_t>(std::min(*o.seconds / o.fixedDt, 1e18)));
    }
    if (o.autoplay && o.mode.empty())
        return "--autoplay needs --mode Sniper|Assault|TDM: the built-in player starts in a "
               "mission, not on the menus";
    if (o.headless && typed.window)
        return "--window and --fullscreen need a window; leave out --headless";
    if (o.headless && o.gles)
        return "--gles needs a window (it picks its graphics context); leave out --headless";
    return "";
}

}  // namespace

std::string Usage() {
    // Limits printed from constants follow the checks when a constant changes. The range of
    // --fixed-dt is written out as text, here and in SetValue, and has to be changed by hand with
    // its constants.
    const std::string frames = std::to_string(kMaxFrames);
    return "usage: vantage [options]\n"
           "       vantage prefs [--data-dir DIR] list | get KEY | set KEY VALUE | reset\n"
           "       vantage --help | --version\n"
           "options:\n"
           "  --headless             no window, no GL, no audio device; fixed frame step\n"
           "  --data-dir DIR         where the preference store lives\n"
           "  --scene NAME           start in this scene instead of the splash; one of\n"
           "                         " +
           SceneNames() +
           "\n"
           "  --frames N             stop after N frames (N <= " +
           frames +
           ")\n"
           "  --seconds S            stop after S seconds of unscaled time (at most " +
           frames +
           "\n"
           "                         frames: S / --fixed-dt)\n"
           "  --input FILE           scripted input, one JSON object a line (a line at most\n"
           "                         " +
           std::to_string(platform::ScriptedInput::kMaxLineBytes) + " bytes, the file at most " +
           std::to_string(platform::ScriptedInput::kMaxFileBytes >> 20) +
           " MiB)\n"
           "  --events FILE|-        write the JSON-lines event log there (- = standard output);\n"
           "                         a failed write ends the run with status 1\n"
           "  --seed N               seeds every random draw: same seed, same run\n"
           "  --fixed-dt S           frame step of headless runs, 0.001..1 s (default 1/60)\n"
           "  --mode Sniper|Assault|TDM [--level N]\n"
           "                         start that mission directly, through the menus' own paths;\n"
           "                         levels " +
           Range(1, kLevelsPerMode) +
           " (a team match has level 1 only)\n"
           "  --autoplay             a built-in player plays the mission of --mode; the run\n"
           "                         ends with status 0 when the result screen shows\n"
           "  --skill S              the built-in player's skill, 0..1 (default 0.5)\n"
           "  --screenshot FILE      save the last rendered frame as PNG\n"
           "  --window WxH           window size in pixels, each side " +
           Range(kMinWindowSide, kMaxWindowSide) +
           " (default 1280x720;\n"
           "                         phone shapes: 2400x1080, 1600x1200)\n"
           "  --fullscreen           start in full screen (F11 toggles)\n"
           "  --gles                 an OpenGL ES 3.0 context, the phone's API, instead of\n"
           "                         GL 3.3 core\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // The word prefs counts only as the first argument. What follows is handed over unparsed, so
    // none of the option checks run on it.
    if (!args.empty() && args[0] == "prefs") {
        o.command = Options::Command::Prefs;
        o.prefsArgs.assign(args.begin() + 1, args.end());
        return result;
    }
    Typed typed;
    // The first error ends the loop. --help and --version do not: later arguments are still
    // checked, and of the two the last one given wins.
    for (size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.command = Options::Command::Help;
        } else if (a == "--version") {
            o.command = Options::Command::Version;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
            typed.window = true;
        } else if (a == "--gles") {
            o.gles = true;
        } else if (TakesValue(a)) {
            // The next argument is taken as the value whatever it looks like, so "--input
            // --headless" names a file "--headless". The ++i below steps over it, so it is not
            // read as an option as well.
            if (i + 1 >= args.size() || args[i + 1].empty())
                result.error = a + " needs a value";
            else
                result.error = SetValue(o, a, args[++i], typed);
        } else {
            result.error = "unknown argument \"" + a + "\" (see vantage --help)";
        }
    }
    if (result.error.empty())
        result.error = CheckMission(o, typed.level);
    if (result.error.empty())
        result.error = CheckRunLength(o, typed);
    return result;
}

}  // namespace app
