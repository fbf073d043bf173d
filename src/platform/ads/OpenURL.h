#pragma once

#include <string_view>

namespace platform {

class Log;

// Whether `url` is an address this program opens: "https://", then a host, and no spaces,
// quotes or control characters anywhere.
bool IsOpenableAddress(std::string_view url);

// Starts the desktop's opener (xdg-open, found on PATH) on `url` without a shell: fork and exec
// with an argument vector, detached (a double fork, so no child is left to reap). An address
// IsOpenableAddress refuses is not opened and is reported in `log`, as is a missing opener.
// Returns whether the opener was started; it does not wait for it.
bool OpenURL(std::string_view url, Log& log);

}  // namespace platform
