#include "platform/data/JsonFile.h"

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

// Offset of the first bracket that opens level kMaxNesting + 1, or npos. A scan of the text,
// so the limit holds before anything recursive touches the document.
size_t FindTooDeep(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return i;
        } else if (c == ']' || c == '}') {
            --depth;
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
