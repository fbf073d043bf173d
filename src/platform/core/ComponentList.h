#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Component;
class ComponentList;

// Where a component sits in one ComponentList; kept by the component.
struct ListSlot {
    ComponentList* list;
    size_t index;
};

// A list of components that join and leave in constant time and can be walked by index while
// they do. The engine keeps its frame passes and its per-kind lists of what is active in these.
//
// Contract:
//  - Add appends; a component is in a list at most once (adding a member again does nothing).
//  - Remove clears the member's slot, so a walk by index in progress stays valid and simply
//    finds an empty slot; members added during a walk land past the end the walk started with.
//  - Compact closes the empty slots, keeping the members' order (the order they joined in).
//    The engine calls it at safe points of the frame, never during a walk.
//  - Each member records its slot in the component itself (Component::m_lists), which is how
//    Remove finds it without a search.
// Growth: Add is amortised O(1), Remove O(lists the component is in, a handful), Compact
// O(slots). Memory: one pointer per slot, plus 16 bytes in the component per list it is in.
class ComponentList {
public:
    ComponentList() = default;
    ~ComponentList();
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    void Add(Component& component);
    // Does nothing when `component` is not a member.
    void Remove(Component& component);
    bool Contains(const Component& component) const;

    // Slots, empty ones (nullptr) included: walk [0, slotCount()) and skip the empty ones.
    size_t slotCount() const { return m_slots.size(); }
    Component* slot(size_t index) const { return m_slots[index]; }
    // Members, not counting empty slots.
    size_t size() const { return m_size; }
    bool hasGaps() const { return m_size != m_slots.size(); }

    void Compact();

private:
    static ListSlot* FindSlot(const Component& c, const ComponentList* list);

    std::vector<Component*> m_slots;
    size_t m_size = 0;
};

}  // namespace platform
