#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Names of the 32 object layers. The engine's built-in names come first; the project's own
// (assets/config/layers.json) fill the rest.
class LayerTable {
public:
    static constexpr int kCount = 32;

    LayerTable();
    // [Limit: 0..31]; an unnamed layer reads as "".
    const std::string& NameOf(int layer) const;
    void SetName(int layer, std::string name);
    // The layer with this name, if any.
    std::optional<int> Find(std::string_view name) const;
    // A bit mask of the named layers; unknown names are left out.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, kCount> m_names;
};

}  // namespace platform
