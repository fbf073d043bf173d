#include "platform/prefs/PrefsTool.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/prefs/DataDir.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {

namespace {

constexpr const char* kUsage =
    "usage: vantage prefs [--data-dir DIR] list | get KEY | set KEY VALUE | reset\n"
    "  KEY: 1 to 256 bytes of printable UTF-8 (no control characters); "
    "VALUE: a 32-bit signed integer";

// Keys the game and a terminal can both show: a list line stays one line.
constexpr size_t kMaxKeyBytes = 256;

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

// How many continuation bytes follow a lead byte; -1 when it cannot start a sequence.
int ContinuationBytes(unsigned char lead) {
    if (lead < 0x80) {
        return 0;
    }
    if ((lead >> 5) == 0x6) {
        return 1;
    }
    if ((lead >> 4) == 0xe) {
        return 2;
    }
    return (lead >> 3) == 0x1e ? 3 : -1;
}

// The code point starting at `text[*i]`, advancing `*i`; nullopt for a byte sequence that is
// not UTF-8 (stray or missing continuation bytes, overlong forms, surrogates, > U+10FFFF).
std::optional<char32_t> NextCodePoint(std::string_view text, size_t* i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(*i);
    int extra = ContinuationBytes(lead);
    if (extra < 0 || text.size() - *i <= static_cast<size_t>(extra)) {
        return std::nullopt;
    }
    constexpr char32_t kLeadMask[] = {0x7f, 0x1f, 0x0f, 0x07};
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    char32_t cp = lead & kLeadMask[extra];
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(*i + static_cast<size_t>(k));
        if ((next >> 6) != 0x2) {
            return std::nullopt;
        }
        cp = (cp << 6) | (next & 0x3f);
    }
    if (cp < kSmallest[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        return std::nullopt;
    }
    *i += static_cast<size_t>(extra) + 1;
    return cp;
}

bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7f && cp <= 0x9f);
}

// Empty when `key` follows the rule of the usage text, else what is wrong with it.
std::string KeyProblem(std::string_view key) {
    if (key.empty()) {
        return "must not be empty";
    }
    if (key.size() > kMaxKeyBytes) {
        return "is " + std::to_string(key.size()) + " bytes long; the limit is " +
               std::to_string(kMaxKeyBytes);
    }
    for (size_t i = 0; i < key.size();) {
        size_t at = i;
        std::optional<char32_t> cp = NextCodePoint(key, &i);
        if (!cp) {
            return "is not valid UTF-8 at byte " + std::to_string(at);
        }
        if (IsControl(*cp)) {
            return "has a control character at byte " + std::to_string(at);
        }
    }
    return {};
}

// A key as it can be quoted in a one-line message: bytes outside printable ASCII as \xNN.
std::string Quoted(std::string_view key) {
    std::string text = "\"";
    for (unsigned char c : key.substr(0, 64)) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            text += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            text += hex;
        }
    }
    return text + (key.size() > 64 ? "\"..." : "\"");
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
        if (std::string problem = KeyProblem(words[0]); !problem.empty()) {
            return Usage(err, "KEY " + Quoted(words[0]) + " " + problem);
        }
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
    // A store that can be read but not written still answers list and get; its writes fail
    // with their own message.
    if (opened.found == PrefsFileState::Unusable) {
        return 1;
    }
    return Execute(cmd, *opened.store, out);
}

}  // namespace platform
