#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/MethodArg.h"
#include "platform/core/Ref.h"

namespace platform {

// A parameterless event: bindings from scene data (an operation of a component, by name) and
// listeners added in code. Invoke calls the bindings in order, then the listeners; a binding
// whose target is gone is skipped (an inactive target is still called).
class Event {
public:
    // One call from data: `call` runs on `target` while it exists. A binding with `find` looks
    // its target up at every call instead (the live instance of a single-instance type, which
    // may be another object than the one the data named); nullptr from it skips the call.
    struct Binding {
        Ref<Object> target;
        std::string description;  // "Menu.OnPlayButton", for tools and messages
        std::function<void(Object&)> call;
        std::function<Object*()> find;
    };

    void AddBinding(Binding binding) { m_bindings.push_back(std::move(binding)); }
    // The listener is dropped once `owner` is destroyed.
    void AddListener(std::function<void()> listener, Ref<Object> owner = {});
    void RemoveAllListeners() { m_listeners.clear(); }
    void Invoke() const;

    const std::vector<Binding>& bindings() const { return m_bindings; }
    size_t listenerCount() const { return m_listeners.size(); }

private:
    struct Listener {
        std::function<void()> call;
        Ref<Object> owner;
        bool owned = false;
    };
    std::vector<Binding> m_bindings;
    std::vector<Listener> m_listeners;
};

}  // namespace platform
