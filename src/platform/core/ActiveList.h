#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/ComponentList.h"

namespace platform {

// The components of one kind that are enabled and on an object active in the hierarchy of a
// loaded scene: what a service (the renderer, audio, UI layout) has to look at each frame,
// without walking the scene. Get one with Engine::Active<T>(); the engine keeps it current.
//
// Contract:
//  - Membership follows Component::isActiveAndEnabled(): a component joins the moment it is
//    enabled on an object that becomes (or is) active in the hierarchy, before its Awake and
//    OnEnable run (so an Awake finds the other components of its own object), and leaves the
//    moment it is disabled or its object deactivated, before its OnDisable, or when destroyed.
//    Derived kinds count: Active<Collider>() holds box, sphere and mesh colliders alike.
//  - Walking it skips components (or objects) that Destroy has doomed this frame.
//  - Order: the order the members joined in (at scene load, the order of the scene's tree).
//  - It may be walked while components join and leave: those that leave are skipped, those
//    that join are not visited by a walk already under way. The engine closes the gaps left
//    behind at the end of the frame.
//  - The list lives as long as the engine; the first request for a kind walks the loaded
//    scenes once to fill it.
// Growth: a walk costs O(members + leavers this frame), independent of inactive objects;
// joining and leaving are O(1) (plus one type test per list on an object type's first join).
class ActiveListBase {
public:
    virtual ~ActiveListBase() = default;
    // Whether `component` is of this list's kind.
    virtual bool Accepts(const Component& component) const = 0;
    ComponentList& members() { return m_members; }
    const ComponentList& members() const { return m_members; }

protected:
    ComponentList m_members;
};

template <class T>
class ActiveList final : public ActiveListBase {
    static_assert(std::is_base_of_v<Component, T>, "an active list holds components");

public:
    bool Accepts(const Component& component) const override {
        return dynamic_cast<const T*>(&component) != nullptr;
    }

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T**;
        using reference = T*;

        Iterator(const ComponentList* list, size_t index, size_t end)
            : m_list(list), m_index(index), m_end(end) {
            SkipGone();
        }
        T* operator*() const { return static_cast<T*>(m_list->slot(m_index)); }
        Iterator& operator++() {
            ++m_index;
            SkipGone();
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }

    private:
        void SkipGone() {
            while (m_index < m_end) {
                const Component* c = m_list->slot(m_index);
                if (c != nullptr && !c->isDoomed())
                    return;
                ++m_index;
            }
        }
        const ComponentList* m_list;
        size_t m_index;
        size_t m_end;
    };

    // The walk covers the members present when it starts.
    Iterator begin() const { return Iterator(&m_members, 0, m_members.slotCount()); }
    Iterator end() const {
        return Iterator(&m_members, m_members.slotCount(), m_members.slotCount());
    }
    // The first member, or nullptr.
    T* first() const {
        Iterator it = begin();
        return it == end() ? nullptr : *it;
    }
    bool empty() const { return first() == nullptr; }
};

}  // namespace platform
