#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace platform::testing {

// Runs `body` in a forked child and returns what it reported, sent through a pipe: tests
// that change process-wide limits or identities do so without touching the test runner.
inline std::string RunInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) {
        return "pipe failed";
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string report = body();
        (void)!write(fds[1], report.data(), report.size());
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        report.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return report;
}

// In a child: no file may grow any more, as on a full disk (RLIMIT_FSIZE binds root too).
inline void FillTheDisk() {
    signal(SIGXFSZ, SIG_IGN);
    rlimit none{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &none);
}

}  // namespace platform::testing
