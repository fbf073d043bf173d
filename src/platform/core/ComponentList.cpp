/*
 * Keeps two sides of a membership in step: a slot of the list points at the component, and the
 * component's ListSlot holds that slot's index. Add writes both, Remove drops the record and
 * leaves a null slot, and Compact moves members down and rewrites their indices. Code that moves
 * entries of m_slots must update the records too.
 */
#include "platform/core/ComponentList.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"

namespace platform {

ListSlot* ComponentList::FindSlot(const Component& c, const ComponentList* list) {
    auto& slots = const_cast<std::vector<ListSlot>&>(c.m_lists);
    auto it = std::find_if(slots.begin(), slots.end(),
                           [list](const ListSlot& s) { return s.list == list; });
    return it == slots.end() ? nullptr : &*it;
}

ComponentList::~ComponentList() {
    // Members outlive a list only at engine teardown; leave them consistent anyway.
    for (Component* c : m_slots) {
        if (c != nullptr)
            std::erase_if(c->m_lists, [this](const ListSlot& s) { return s.list == this; });
    }
}

void ComponentList::Add(Component& component) {
    if (FindSlot(component, this) != nullptr)
        return;
    // The size before the push is the index of the slot filled next.
    component.m_lists.push_back(ListSlot{this, m_slots.size()});
    m_slots.push_back(&component);
    ++m_size;
}

void ComponentList::Remove(Component& component) {
    auto& slots = component.m_lists;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].list != this)
            continue;
        VANTAGE_ASSERT(m_slots[slots[i].index] == &component, "a component list lost track");
        m_slots[slots[i].index] = nullptr;
        --m_size;
        // The last record fills the hole, so code that removes while walking m_lists must go from
        // the back.
        slots[i] = slots.back();
        slots.pop_back();
        return;
    }
}

bool ComponentList::Contains(const Component& component) const {
    return FindSlot(component, this) != nullptr;
}

void ComponentList::Compact() {
    if (!hasGaps())
        return;
    size_t to = 0;
    // Slots A, null, B become A, B: B's index changes from 2 to 1.
    for (size_t from = 0; from < m_slots.size(); ++from) {
        Component* c = m_slots[from];
        if (c == nullptr)
            continue;
        if (to != from) {
            FindSlot(*c, this)->index = to;
            m_slots[to] = c;
        }
        ++to;
    }
    m_slots.resize(to);
}

}  // namespace platform
