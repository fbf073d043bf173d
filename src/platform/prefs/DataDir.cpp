/*
 * Picks the save directory from two environment variables, taking the first that holds an absolute
 * path.
 */
#include "platform/prefs/DataDir.h"

#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

// An absolute directory from `name`, or an empty path.
std::filesystem::path AbsoluteFromEnv(const EnvLookup& env, const char* name) {
    const char* value = env(name);
    if (!value || std::string_view(value).empty()) {
        return {};
    }
    std::filesystem::path dir(value);
    return dir.is_absolute() ? dir : std::filesystem::path();
}

}  // namespace

// With XDG_DATA_HOME set to the relative "data" and HOME to "/home/u", the first lookup comes back
// empty and the result is "/home/u/.local/share/vantage".
std::filesystem::path DefaultDataDir(const EnvLookup& env) {
    if (auto xdg = AbsoluteFromEnv(env, "XDG_DATA_HOME"); !xdg.empty()) {
        return xdg / "vantage";
    }
    if (auto home = AbsoluteFromEnv(env, "HOME"); !home.empty()) {
        return home / ".local" / "share" / "vantage";
    }
    return {};
}

std::filesystem::path DefaultDataDir() {
    return DefaultDataDir([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace platform
