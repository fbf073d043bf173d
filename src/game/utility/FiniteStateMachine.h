#pragma once

namespace Kestrune::Utility {

// Holds one state as a callable: a member function bound to its object. States compare equal
// when they are the same method of the same object, so a caller can ask which state is set.
//
// Cost: O(1) for every call; no allocation.
class FiniteStateMachine {
public:
    // A parameterless member function bound to its object. Empty when default-made.
    class ActiveState {
    public:
        ActiveState() = default;
        // `method` of `target`; `target` must outlive every call of the state.
        template <auto Method, class T>
        static ActiveState Of(T& target) {
            return ActiveState(&target, &Call<T, Method>);
        }
        explicit operator bool() const { return m_invoke != nullptr; }
        void operator()() const {
            if (m_invoke != nullptr)
                m_invoke(m_target);
        }
        bool operator==(const ActiveState& other) const {
            return m_target == other.m_target && m_invoke == other.m_invoke;
        }

    private:
        using Invoke = void (*)(void*);
        ActiveState(void* target, Invoke invoke) : m_target(target), m_invoke(invoke) {}
        // One instantiation per (type, method): its address names the method.
        template <class T, auto Method>
        static void Call(void* target) {
            (static_cast<T*>(target)->*Method)();
        }
        void* m_target = nullptr;
        Invoke m_invoke = nullptr;
    };

    void SetState(ActiveState newActiveState) { activeState = newActiveState; }
    // Calls the state when one is set.
    void UpdateState() const { activeState(); }
    ActiveState GetActiveState() const { return activeState; }
    bool StateEquals(const ActiveState& state) const { return activeState == state; }

    ActiveState activeState;
};

}  // namespace Kestrune::Utility
