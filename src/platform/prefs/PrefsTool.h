#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace platform {

/// `vantage prefs [--data-dir DIR] list | get KEY | set KEY VALUE | reset`.
/// `args` are the words after "prefs". `list` prints "KEY VALUE" lines sorted by key; `get`
/// prints the value the game would read (0 for a missing key); `set` stores VALUE, which must
/// be a 32-bit signed integer; `reset` deletes every key. KEY is 1 to 256 bytes of valid UTF-8
/// without control characters (C0, DEL, C1), so that every `list` line is one printable line.
/// A store that can be read but not written answers list and get; set and reset then fail. Results
/// go to `out`, messages and usage to `err`. Without --data-dir the store is in DefaultDataDir().
/// Returns 0 on success, 1 when the store cannot be used or a write fails, 2 for bad
/// arguments (after printing which argument and the usage line).
int RunPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace platform
