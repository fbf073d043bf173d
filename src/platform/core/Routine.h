#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/RoutineHandle.h"

namespace platform {

class RoutineScheduler;

// Waits a routine can `co_await`. Game-time waits stand still while the time scale is 0.
struct WaitForSeconds {
    float seconds;  // game time, in seconds [Limit: >= 0]; 0 waits one frame
};
struct WaitForSecondsRealtime {
    float seconds;  // unscaled time, in seconds [Limit: >= 0]
};
struct NextFrame {};      // resumes after Update of the next frame
struct EndOfFrame {};     // resumes after rendering of this frame
struct NextFixedStep {};  // resumes after the next physics step
// The predicate is checked once a frame after Update, from the next frame on. It may capture
// only what is trivially destructible (`this`, pointers, numbers): g++ 12 destroys resource-
// owning temporaries of a co_await expression twice when the routine is stopped while it
// waits, so a lambda owning a shared_ptr or a string there would be freed twice.
struct WaitUntil {
    template <class F>
    requires std::is_invocable_r_v<bool, F&> WaitUntil(F f) : predicate(std::move(f)) {
        static_assert(std::is_trivially_destructible_v<F>,
                      "WaitUntil: capture only this, pointers or numbers (see the comment above)");
    }
    std::function<bool()> predicate;
};

enum class WaitKind : uint8_t {
    None,
    Seconds,
    RealSeconds,
    NextFrame,
    EndOfFrame,
    FixedStep,
    Until,
    Child
};

// What a suspended routine waits for. Filled by the awaiters below, read by the scheduler.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    int64_t dueTicks = 0;     // Seconds / RealSeconds: resume at or after this tick
    int64_t issuedFrame = 0;  // frame on which the wait began
    int64_t issuedFixedStep = 0;
    std::function<bool()> predicate;
    RoutineHandle child;
};

// A frame-stepped routine written as a C++20 coroutine:
//
//     platform::Routine Timer::StartTime() {
//         while (m_RemainingTime > 0) { co_await platform::WaitForSeconds{1}; ... }
//     }
//
// A Routine does nothing until a component starts it with StartCoroutine; the component then
// owns it. When the routine is a member function of an engine object, that object is bound to
// it too: the routine stops as soon as its owner or its bound object is gone, so a routine
// never resumes on a destroyed `this`.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;
        RoutineHandle self;
        std::shared_ptr<const ObjectAnchor> bound;

        promise_type() = default;
        template <class Self, class... Args>
        requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
        explicit promise_type(Self& self, Args&&...) : bound(self.anchor()) {}

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        auto await_transform(WaitForSeconds w);
        auto await_transform(WaitForSecondsRealtime w);
        auto await_transform(NextFrame);
        auto await_transform(EndOfFrame);
        auto await_transform(NextFixedStep);
        auto await_transform(WaitUntil&& w);
        auto await_transform(Routine&& child);

        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle h) : m_handle(h) {}
    void Reset() {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

namespace detail {
// Records the wait in the promise and suspends; the scheduler decides when to resume.
struct SuspendWithWait {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
// Starts a child routine and suspends until it has finished (or goes on at once if the child
// finished before its first wait).
struct AwaitChild {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

inline auto Routine::promise_type::await_transform(WaitForSeconds w) {
    RoutineWait wait;
    wait.kind = WaitKind::Seconds;
    wait.dueTicks = static_cast<int64_t>(w.seconds < 0 ? 0 : w.seconds * 1e6 + 0.5);
    return detail::SuspendWithWait{std::move(wait)};
}
inline auto Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    RoutineWait wait;
    wait.kind = WaitKind::RealSeconds;
    wait.dueTicks = static_cast<int64_t>(w.seconds < 0 ? 0 : w.seconds * 1e6 + 0.5);
    return detail::SuspendWithWait{std::move(wait)};
}
inline auto Routine::promise_type::await_transform(NextFrame) {
    return detail::SuspendWithWait{RoutineWait{WaitKind::NextFrame}};
}
inline auto Routine::promise_type::await_transform(EndOfFrame) {
    return detail::SuspendWithWait{RoutineWait{WaitKind::EndOfFrame}};
}
inline auto Routine::promise_type::await_transform(NextFixedStep) {
    return detail::SuspendWithWait{RoutineWait{WaitKind::FixedStep}};
}
inline auto Routine::promise_type::await_transform(WaitUntil&& w) {
    RoutineWait wait;
    wait.kind = WaitKind::Until;
    wait.predicate = std::move(w.predicate);
    return detail::SuspendWithWait{std::move(wait)};
}
inline auto Routine::promise_type::await_transform(Routine&& child) {
    return detail::AwaitChild{std::move(child)};
}

}  // namespace platform
