/*
 * Runs an event's calls, checking first that a binding's target or an owned listener's owner still
 * exists.
 */
#include "platform/core/Event.h"

namespace platform {

void Event::AddListener(std::function<void()> listener, Ref<Object> owner) {
    // Read before `owner` is moved; it later separates listeners without an owner from those whose
    // owner died.
    const bool owned = static_cast<bool>(owner);
    m_listeners.push_back(Listener{std::move(listener), std::move(owner), owned});
}

void Event::Invoke() const {
    // Copies: a call may change this event's bindings or listeners.
    const std::vector<Binding> bindings = m_bindings;
    for (const Binding& b : bindings) {
        if (Object* target = b.find ? b.find() : b.target.get())
            b.call(*target);
    }
    // Copied after the bindings ran, so a listener added by a binding is called in this same
    // Invoke.
    const std::vector<Listener> listeners = m_listeners;
    for (const Listener& l : listeners) {
        if (l.owned && !l.owner)
            continue;
        l.call();
    }
}

}  // namespace platform
