#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Reads the JSON text of a data file (scene, template, data asset) for the loaders. Every
// fault throws a DataError that starts with "<label>:<line>:<column>:".
class JsonFile {
public:
    // Deepest nesting of lists and objects a data file may have [Limit: 256 levels]: room for
    // the deepest object tree a scene may hold (two levels an object) with its fields. The
    // limit keeps a hostile file from running the loaders (and the JSON library's recursive
    // parts: copies, comparisons, dumps) out of stack.
    static constexpr int kMaxNesting = 256;

    // Parses `text`; throws DataError when it is not JSON or nests deeper than kMaxNesting.
    static nlohmann::json Parse(std::string_view text, const std::string& label);
    // Reads and parses a file; throws DataError when it cannot be opened or parsed.
    static nlohmann::json Read(const std::filesystem::path& path, const std::string& label);
};

}  // namespace platform
