#include "platform/prefs/PrefsTool.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/prefs/DataDir.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {

namespace {

constexpr const char* kUsage =
    "usage: vantage prefs [--data-dir DIR] list | get KEY | set KEY VALUE | reset";

// The command line once it has been checked; nothing is opened before that.
struct PrefsCommand {
    std::filesystem::path dataDir;
    std::string name;
    std::string key;
    int32_t value = 0;
};

int Usage(std::ostream& err, const std::string& problem) {
    err << "prefs: " << problem << '\n' << kUsage << '\n';
    return 2;
}

std::optional<int32_t> ParseInt32(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// How many words each command takes after its name.
std::optional<size_t> Arity(const std::string& name) {
    if (name == "list" || name == "reset") {
        return 0;
    }
    if (name == "get") {
        return 1;
    }
    if (name == "set") {
        return 2;
    }
    return std::nullopt;
}

// Fills `cmd` from `args`; on a bad argument prints it with the usage and returns 2.
int Parse(const std::vector<std::string>& args, PrefsCommand* cmd, std::ostream& err) {
    size_t i = 0;
    for (; i < args.size() && args[i].starts_with("--data-dir"); ++i) {
        if (args[i].starts_with("--data-dir=")) {
            cmd->dataDir = args[i].substr(11);
        } else if (args[i] == "--data-dir" && i + 1 < args.size()) {
            cmd->dataDir = args[++i];
        } else if (args[i] == "--data-dir") {
            return Usage(err, "--data-dir needs a directory");
        } else {
            return Usage(err, "unknown option \"" + args[i] + "\"");
        }
        if (cmd->dataDir.empty()) {
            return Usage(err, "--data-dir needs a directory");
        }
    }
    if (i == args.size()) {
        return Usage(err, "missing command");
    }
    cmd->name = args[i++];
    std::optional<size_t> arity = Arity(cmd->name);
    if (!arity) {
        return Usage(err, "unknown command \"" + cmd->name + "\"");
    }
    std::vector<std::string> words(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    if (words.size() < *arity) {
        return Usage(err, cmd->name + " needs " + (*arity == 1 ? "KEY" : "KEY VALUE"));
    }
    if (words.size() > *arity) {
        return Usage(err, "unexpected argument \"" + words[*arity] + "\"");
    }
    if (*arity >= 1 && words[0].empty()) {
        return Usage(err, "KEY must not be empty");
    }
    if (*arity >= 1) {
        cmd->key = words[0];
    }
    if (*arity == 2) {
        std::optional<int32_t> value = ParseInt32(words[1]);
        if (!value) {
            return Usage(err, "VALUE \"" + words[1] +
                                  "\" is not a 32-bit signed integer (-2147483648..2147483647)");
        }
        cmd->value = *value;
    }
    return 0;
}

// 1 when a write is still waiting in memory: the store has already said why.
int WriteStatus(const PreferenceStore& store) {
    return store.PendingWrites() == 0 ? 0 : 1;
}

int Execute(const PrefsCommand& cmd, PreferenceStore& store, std::ostream& out) {
    if (cmd.name == "list") {
        for (const auto& [key, value] : store.List()) {
            out << key << ' ' << value << '\n';
        }
        return 0;
    }
    if (cmd.name == "get") {
        out << store.GetInt(cmd.key) << '\n';
        return 0;
    }
    if (cmd.name == "set") {
        store.SetInt(cmd.key, cmd.value);
        return WriteStatus(store);
    }
    store.DeleteAll();
    return WriteStatus(store);
}

}  // namespace

int RunPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << '\n';
        return 0;
    }
    PrefsCommand cmd;
    if (int status = Parse(args, &cmd, err); status != 0) {
        return status;
    }
    if (cmd.dataDir.empty()) {
        cmd.dataDir = DefaultDataDir();
    }
    if (cmd.dataDir.empty()) {
        err << "prefs: no data directory: neither XDG_DATA_HOME nor HOME is set to an absolute "
               "path; pass --data-dir DIR\n";
        return 1;
    }
    PrefsOpenOptions options;
    options.log = [&err](std::string_view line) { err << line << '\n'; };
    PrefsOpenResult opened = PreferenceStore::Open(cmd.dataDir, options);
    if (!opened.persistent) {
        return 1;
    }
    return Execute(cmd, *opened.store, out);
}

}  // namespace platform
