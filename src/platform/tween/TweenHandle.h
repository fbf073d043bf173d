#pragma once

#include <functional>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenId.h"

namespace platform {

class TweenSystem;
struct Tween;

// Sets up one tween right after a TweenSystem call created it, by chaining:
//   tweens.Value(obj, 0.f, 1.f, 0.5f).SetEase(Ease::OutBack).OnUpdate(f).OnComplete(g).id();
// T is the kind of value (float, Vector3 or Color). The handle only names the tween: once the
// tween has ended or was cancelled every setter does nothing. Settings take effect from the
// tween's next step; set timing (delay, loop, clock) before its first step, which happens in
// the current frame's tween pass, or the next frame's when created during that pass.
// A callback must not replace the callbacks of its own tween while it runs.
template <class T>
class TweenHandle {
public:
    TweenHandle(TweenSystem& system, TweenId id) : m_system(&system), m_id(id) {}

    // The easing. Default kDefaultEase.
    TweenHandle& SetEase(Ease ease);
    // A custom easing: the curve is evaluated over 0..1 of the tween's time and its value is
    // the eased fraction (0 = from, 1 = to; it need not end on 1). The curve is copied. An
    // empty curve is refused with a warning and the easing is kept.
    TweenHandle& SetEase(const AnimationCurve& curve);
    // Seconds to wait before the tween starts. [Limit: 0..1e9; others are refused with a
    // warning and read as 0]
    TweenHandle& SetDelay(float seconds);
    // Repeats. count: plays for Loop, round trips for PingPong, -1 = forever (the completion
    // callback then never runs). [Limit: -1 or >= 1; others are refused with a warning and
    // read as 1]. Ignored with LoopType::None. A tween of duration 0 plays once whatever its
    // loop: at its first step it ends on its last value (the start value for PingPong) and
    // completes.
    TweenHandle& SetLoop(LoopType type, int count = -1);
    // Runs on unscaled time: on while the time scale is 0, unaffected by its value.
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    // The start value. For the property tweens (MoveLocal, …) it replaces the value read
    // from the property when the tween starts.
    TweenHandle& SetFrom(T value);
    // Called on every step that moves the tween, from its start (with the start value) to its
    // end (with the end value), after the property (if any) has been written.
    TweenHandle& OnUpdate(std::function<void(T)> callback);
    // Called once, when the delay is over, before the first update. A property tween has read
    // its start value by then.
    TweenHandle& OnStart(std::function<void()> callback);
    // Called once, on the step the last loop ends, after the last update. Never for a tween
    // that loops forever, is cancelled, or whose target was destroyed.
    TweenHandle& OnComplete(std::function<void()> callback);

    TweenId id() const { return m_id; }

private:
    Tween* Get() const;

    TweenSystem* m_system;
    TweenId m_id;
};

}  // namespace platform
