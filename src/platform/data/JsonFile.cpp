#include "platform/data/JsonFile.h"

#include <array>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/data/DataError.h"

namespace platform {

namespace {

// "label:line:column" of the byte at `offset`.
std::string Where(std::string_view text, size_t offset, const std::string& label) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return label + ":" + std::to_string(line) + ":" + std::to_string(column);
}

// Offset of the first bracket that opens level `limit` + 1, or npos. A scan of the text, so
// the limit holds before anything recursive touches the document. It skips the bytes that
// cannot change the depth through a table and texts with memchr: about 6 % of the parse.
size_t FindTooDeep(std::string_view text, int limit) {
    static constexpr auto kMarks = [] {
        std::array<bool, 256> marks{};
        for (unsigned char c : std::string_view("\"[]{}"))
            marks[c] = true;
        return marks;
    }();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    int depth = 0;
    for (size_t i = 0; i < n; ++i) {
        while (i < n && !kMarks[bytes[i]])
            ++i;
        if (i == n)
            break;
        switch (bytes[i]) {
            case '"':
                // To the closing quote: the next quote not escaped by an odd run of backslashes
                // (the run stops at the opening quote at the latest).
                for (;;) {
                    const void* quote = std::memchr(bytes + i + 1, '"', n - i - 1);
                    if (quote == nullptr)
                        return std::string_view::npos;  // an open text: the parse reports it
                    i = static_cast<size_t>(static_cast<const unsigned char*>(quote) - bytes);
                    size_t slashes = 0;
                    while (bytes[i - 1 - slashes] == '\\')
                        ++slashes;
                    if (slashes % 2 == 0)
                        break;
                }
                break;
            case '[':
            case '{':
                if (++depth > limit)
                    return i;
                break;
            default:
                --depth;
                break;
        }
    }
    return std::string_view::npos;
}

}  // namespace

nlohmann::json JsonFile::Parse(std::string_view text, const std::string& label) {
    if (const size_t deep = FindTooDeep(text, kMaxNesting); deep != std::string_view::npos) {
        throw DataError(Where(text, deep, label) + ": lists and objects nest deeper than " +
                        std::to_string(kMaxNesting) + " levels (the limit for data files)");
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is the 1-based offset of the fault.
        throw DataError(Where(text, e.byte > 0 ? e.byte - 1 : 0, label) + ": not valid JSON (" +
                        e.what() + ")");
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e999"): the library gives no position.
        throw DataError(label + ": a number is out of range (" + e.what() + ")");
    }
}

nlohmann::json JsonFile::Read(const std::filesystem::path& path, const std::string& label) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw DataError(label + ": " + path.string() + " is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DataError(label + ": cannot open " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), label);
}

}  // namespace platform
