#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/Assert.h"
#include "platform/core/Object.h"

namespace platform {

// A non-owning reference to an engine object (a game object, a component or an interface that
// a component implements). It reads as empty once the target is destroyed, so a stale
// reference fails a null check instead of dangling.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    // The target, or nullptr when there is none or it has been destroyed.
    T* get() const { return (m_anchor && m_anchor->object) ? m_target : nullptr; }
    // Reaching through an empty reference is a programmer error: test it first.
    T* operator->() const {
        T* target = get();
        VANTAGE_ASSERT(target != nullptr, "Ref used after its target was destroyed, or never set");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    void Reset(T* target = nullptr) {
        m_target = target;
        m_anchor.reset();
        if (target == nullptr)
            return;
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else {
            object = dynamic_cast<const Object*>(target);
        }
        if (object != nullptr)
            m_anchor = object->anchor();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<const ObjectAnchor> m_anchor;
    T* m_target = nullptr;
};

}  // namespace platform
