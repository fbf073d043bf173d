/*
 * Maps layer indices to names and back by linear search, and builds bit masks from names. An index
 * out of range reads as an empty name and is ignored when set.
 */
#include "platform/core/Layers.h"

#include <cstdint>

namespace platform {

LayerTable::LayerTable() {
    m_names[0] = "Default";
    m_names[1] = "TransparentFX";
    m_names[2] = "Ignore Raycast";
    m_names[4] = "Water";
    m_names[5] = "UI";
}

const std::string& LayerTable::NameOf(int layer) const {
    static const std::string none;
    return (layer >= 0 && layer < kCount) ? m_names[layer] : none;
}

void LayerTable::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount)
        m_names[layer] = std::move(name);
}

std::optional<int> LayerTable::Find(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty())
        return std::nullopt;
    for (int i = 0; i < kCount; ++i) {
        // If two layers share a name, the lower index wins.
        if (m_names[i] == name)
            return i;
    }
    return std::nullopt;
}

uint32_t LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    // With the built-in names, "Default" and "UI" set bits 0 and 5, giving 33.
    for (std::string_view n : names) {
        if (auto layer = Find(n))
            mask |= 1u << *layer;
    }
    return mask;
}

}  // namespace platform
