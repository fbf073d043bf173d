#pragma once

#include <filesystem>
#include <functional>

namespace platform {

/// Reads one environment variable; returns null when it is not set.
using EnvLookup = std::function<const char*(const char* name)>;

/// Where saved progress lives when no `--data-dir` is given: `$XDG_DATA_HOME/vantage`, else
/// `$HOME/.local/share/vantage`. An unset, empty or relative XDG_DATA_HOME is ignored (the XDG
/// rule). Returns an empty path when neither variable gives an absolute directory; callers
/// report that and ask for `--data-dir`. Does not touch the file system.
std::filesystem::path DefaultDataDir();
/// As above, reading the environment through `env` (tests pass a table).
std::filesystem::path DefaultDataDir(const EnvLookup& env);

}  // namespace platform
