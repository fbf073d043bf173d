/*
 * Checks a web address and hands it to the desktop's xdg-open in a detached process. OpenURL
 * refuses what IsOpenableAddress rejects, finds the opener with FindOpener, then forks twice and
 * waits only for the short-lived middle process.
 */
#include "platform/ads/OpenURL.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr std::string_view kScheme = "https://";

// The opener's full path, searched on PATH here, so the forked child only has to exec.
std::string FindOpener() {
    const char* path = std::getenv("PATH");
    // The fixed list applies only when PATH is unset; a PATH that is set but empty finds nothing.
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        const size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
        // Empty entries are skipped, so "/a::/b" tries /a/xdg-open and then /b/xdg-open.
        if (dir.empty())
            continue;
        std::string candidate = std::string(dir) + "/xdg-open";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

}  // namespace

bool IsOpenableAddress(std::string_view url) {
    // The comparison is case-sensitive, and the scheme alone is refused. Past this test there is
    // at least one more character, which the index below relies on.
    if (url.substr(0, kScheme.size()) != kScheme || url.size() == kScheme.size())
        return false;
    if (url[kScheme.size()] == '/')
        return false;  // no host
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test against
        // 0x20; the cast lets them pass.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`')
            return false;
    }
    return true;
}

bool OpenURL(std::string_view url, Log& log) {
    // A string_view need not end in a null character, while execv needs one, hence the copy.
    const std::string address(url);
    if (!IsOpenableAddress(url)) {
        log.Error("refused to open \"" + address + "\": only https:// addresses are opened");
        return false;
    }
    const std::string opener = FindOpener();
    if (opener.empty()) {
        log.Error("cannot open " + address + ": no xdg-open on PATH");
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        log.Error("cannot open " + address + ": fork failed");
        return false;
    }
    if (child == 0) {
        // The middle process leaves at once; the opener is adopted by init, nobody waits on it.
        if (fork() == 0) {
            setsid();
            char* const argv[] = {const_cast<char*>(opener.c_str()),
                                  const_cast<char*>(address.c_str()), nullptr};
            // execv returns only on failure. _exit then ends the child without running the exit
            // handlers or flushing the stdio buffers it inherited from the game.
            execv(opener.c_str(), argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // Reaps the middle process, which exits right after its own fork, so the wait is short and
    // leaves no zombie.
    waitpid(child, &status, 0);
    log.Info("opened " + address);
    return true;
}

}  // namespace platform
