#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Names of an enumeration's values, so data can write "GAME_PLAY" instead of 4. Filled once
// at start-up by TypeRegistry users (EnumTable<E>::Set), read by the data loaders.
template <class E>
struct EnumTable {
    static std::vector<std::pair<std::string, E>>& entries() {
        static std::vector<std::pair<std::string, E>> table;
        return table;
    }
    static void Set(std::vector<std::pair<std::string, E>> values) {
        entries() = std::move(values);
    }
    static std::optional<E> Parse(std::string_view name) {
        for (const auto& [n, v] : entries()) {
            if (n == name)
                return v;
        }
        return std::nullopt;
    }
    static std::string NameOf(E value) {
        for (const auto& [n, v] : entries()) {
            if (v == value)
                return n;
        }
        return std::to_string(static_cast<long long>(value));
    }
    static std::string NameList() {
        std::string list;
        for (const auto& [n, v] : entries()) {
            if (!list.empty())
                list += ", ";
            list += n;
        }
        return list.empty() ? "a whole number" : list;
    }
};

}  // namespace platform
