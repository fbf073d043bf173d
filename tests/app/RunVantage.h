#pragma once

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Runs the built program with arguments and an environment of its own, and collects what
// it printed and its exit status.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A run that outlives `timeoutSeconds` is killed by SIGALRM (status 128 + 14), so a hang
// fails its test instead of stalling the suite.
inline ProgramRun RunVantage(const std::vector<std::string>& args,
                             const std::vector<std::string>& env = {},
                             unsigned timeoutSeconds = 600) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("vantage-run-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(dir);
    const std::string outPath = (dir / "out").string();
    const std::string errPath = (dir / "err").string();
    ProgramRun run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<std::string> argStore = {VANTAGE_BINARY};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argStore)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStore = env;
        envStore.push_back("HOME=" + dir.string());
        std::vector<char*> envp;
        for (auto& e : envStore)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        if (!std::freopen(outPath.c_str(), "w", stdout) ||
            !std::freopen(errPath.c_str(), "w", stderr))
            _exit(127);
        ::alarm(timeoutSeconds);  // a pending alarm survives execve
        ::execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    std::filesystem::remove_all(dir);
    return run;
}
