/*
 * Creates tweens, steps the live ones once a pass and drops those that ended. The creation calls
 * pack their values into Vector4s and go through Add, so one path serves floats, vectors and
 * colours. OnAfterUpdate hands live tweens to Advance, which checks the clock and delay, turns
 * time into a curve fraction, blends the two ends and lets Apply write the property and call back.
 * Ending or cancelling only marks a tween as done; its record is erased after the pass, because a
 * callback may still be running from it.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/tween/Easing.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

namespace {

// At one tick per microsecond this is 1e15 ticks, far inside int64_t and below 2^53, so a double
// still holds such a count exactly.
constexpr double kMaxSeconds = 1e9;

// A float travels in x alone, which is where Apply takes it back from.
Vector4 ToVector4(float v) {
    return {v, 0, 0, 0};
}
Vector4 ToVector4(Color c) {
    return {c.r, c.g, c.b, c.a};
}
Color ToColor(Vector4 v) {
    return {v.x, v.y, v.z, v.w};
}

// Written as a weighted sum so that the ends come out exactly on `a` and `b`.
Vector4 Mix(Vector4 a, Vector4 b, float t) {
    // t is not clamped, so an ease may overshoot: going from 0 to 10 with t = 1.1 gives s = -0.1
    // and a value of 11.
    const float s = 1 - t;
    return {a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t};
}

// Where in its curve a tween stands: the time fraction after the ping-pong fold, and whether
// the last play is over.
struct Phase {
    float fraction;
    bool finished;
};

// Splits the time since the delay into legs of one duration, two for each ping-pong loop. With
// PingPong, loopCount 2 and a duration of 1 s there are 4 legs: at 1.25 s leg is 1 and the
// remainder 0.25 folds back to 0.75; from 4 s on the tween is finished at fraction 0, its start.
Phase PhaseAt(const Tween& t, int64_t local) {
    const bool pingPong = t.loop == LoopType::PingPong;
    const float endFraction = pingPong ? 0.f : 1.f;
    // Has to come before the divisions below. A zero duration ends at once, even with a loop count
    // of -1.
    if (t.durationTicks == 0)
        return {endFraction, true};
    const int64_t legs = t.loop == LoopType::None ? 1 : (pingPong ? 2 : 1) * int64_t{t.loopCount};
    const bool forever = t.loop != LoopType::None && t.loopCount < 0;
    const int64_t leg = local / t.durationTicks;
    // A count of -1 makes legs negative, so without the forever test such a tween would end on its
    // first step.
    if (!forever && leg >= legs)
        return {endFraction, true};
    float fraction = static_cast<float>(static_cast<double>(local % t.durationTicks) /
                                        static_cast<double>(t.durationTicks));
    if (pingPong && leg % 2 == 1)
        fraction = 1 - fraction;
    return {fraction, false};
}

float Eased(const Tween& t, float fraction) {
    // A curve of non-zero length takes the place of the named ease.
    if (t.curve.length() > 0)
        return t.curve.Evaluate(fraction);
    return Easing::Evaluate(t.ease, fraction);
}

}  // namespace

TweenSystem::TweenSystem(Engine& engine) : m_engine(engine) {}

TweenSystem& TweenSystem::Of(Engine& engine) {
    if (auto* existing = engine.GetSubsystem<TweenSystem>())
        return *existing;
    return engine.AddSubsystem<TweenSystem>(engine);
}

// --- creation ---------------------------------------------------------------------------------

TweenId TweenSystem::Add(GameObject& target, Component* driven, TweenProperty property,
                         Vector4 from, Vector4 to, float duration) {
    std::vector<Tween>& list = m_stepping ? m_incoming : m_tweens;
    // Ids rise with each append, which keeps both lists sorted for the binary search in Find. The
    // reference holds only until the next append to the same list.
    Tween& t = list.emplace_back();
    t.id = TweenId{m_nextId++};
    t.target = Ref<GameObject>(&target);
    t.driven = Ref<Component>(driven);
    t.property = property;
    t.from = from;
    t.to = to;
    // Both clocks are noted, since Advance picks one by useUnscaledTime at each step.
    t.createdGameTicks = m_engine.time().timeTicks;
    t.createdUnscaledTicks = m_engine.time().unscaledTicks;
    // Comes last because a refused duration makes Warn read the id and target set above.
    t.durationTicks = CheckedTicks(duration, "duration", t);
    return t.id;
}

// The zero start value is a placeholder: fromCurrent makes Advance read the real one once the
// delay has passed. The component's own game object becomes the target.
TweenId TweenSystem::AddProperty(Component& driven, TweenProperty property, Vector4 to,
                                 float duration) {
    const TweenId id = Add(driven.gameObject(), &driven, property, Vector4{}, to, duration);
    Find(id)->fromCurrent = true;
    return id;
}

TweenHandle<float> TweenSystem::Value(GameObject& target, float from, float to, float duration) {
    return {*this,
            Add(target, nullptr, TweenProperty::Value, ToVector4(from), ToVector4(to), duration)};
}

TweenHandle<Vector3> TweenSystem::Value(GameObject& target, Vector3 from, Vector3 to,
                                        float duration) {
    return {*this,
            Add(target, nullptr, TweenProperty::Value, Vector4(from), Vector4(to), duration)};
}

TweenHandle<Color> TweenSystem::Value(GameObject& target, Color from, Color to, float duration) {
    return {*this,
            Add(target, nullptr, TweenProperty::Value, ToVector4(from), ToVector4(to), duration)};
}

TweenHandle<Vector3> TweenSystem::MoveLocal(Transform& transform, Vector3 to, float duration) {
    return {*this, AddProperty(transform, TweenProperty::LocalPosition, Vector4(to), duration)};
}

TweenHandle<Vector3> TweenSystem::Move(Transform& transform, Vector3 to, float duration) {
    return {*this, AddProperty(transform, TweenProperty::Position, Vector4(to), duration)};
}

TweenHandle<Vector3> TweenSystem::RotateLocal(Transform& transform, Vector3 toEulerDegrees,
                                              float duration) {
    return {*this, AddProperty(transform, TweenProperty::LocalEulerAngles, Vector4(toEulerDegrees),
                               duration)};
}

TweenHandle<Vector3> TweenSystem::ScaleLocal(Transform& transform, Vector3 to, float duration) {
    return {*this, AddProperty(transform, TweenProperty::LocalScale, Vector4(to), duration)};
}

TweenHandle<float> TweenSystem::Alpha(CanvasGroup& group, float to, float duration) {
    return {*this, AddProperty(group, TweenProperty::CanvasGroupAlpha, ToVector4(to), duration)};
}

TweenHandle<Color> TweenSystem::ColorTo(Graphic& graphic, Color to, float duration) {
    return {*this, AddProperty(graphic, TweenProperty::GraphicColor, ToVector4(to), duration)};
}

// --- queries and cancelling -------------------------------------------------------------------

Tween* TweenSystem::Find(TweenId id) {
    return const_cast<Tween*>(static_cast<const TweenSystem*>(this)->Find(id));
}

// Searches each list by ascending id. A tween that is done or has lost its target may still be
// stored but is reported as missing. The default id 0 matches nothing, as ids start at 1.
const Tween* TweenSystem::Find(TweenId id) const {
    const auto byId = [](const Tween& t, TweenId wanted) { return t.id.value < wanted.value; };
    for (const std::vector<Tween>* list : {&m_tweens, &m_incoming}) {
        auto it = std::lower_bound(list->begin(), list->end(), id, byId);
        if (it != list->end() && it->id == id && IsAlive(*it))
            return &*it;
    }
    return nullptr;
}

bool TweenSystem::Cancel(TweenId id) {
    Tween* t = Find(id);
    if (t == nullptr)
        return false;
    // Only a mark: erasing here would shift elements under a running pass.
    t->done = true;
    return true;
}

int TweenSystem::CancelAll(const GameObject& target) {
    int cancelled = 0;
    for (std::vector<Tween>* list : {&m_tweens, &m_incoming}) {
        for (Tween& t : *list) {
            if (t.target.get() == &target && IsAlive(t)) {
                t.done = true;
                ++cancelled;
            }
        }
    }
    return cancelled;
}

bool TweenSystem::IsTweening(const GameObject& target) const {
    for (const std::vector<Tween>* list : {&m_tweens, &m_incoming}) {
        for (const Tween& t : *list) {
            if (t.target.get() == &target && IsAlive(t))
                return true;
        }
    }
    return false;
}

bool TweenSystem::IsTweening(TweenId id) const {
    return Find(id) != nullptr;
}

int TweenSystem::count() const {
    const auto alive = [](const std::vector<Tween>& list) {
        return std::count_if(list.begin(), list.end(), [](const Tween& t) { return IsAlive(t); });
    };
    return static_cast<int>(alive(m_tweens) + alive(m_incoming));
}

// The one test for a running tween, shared by the queries and the pass. The driven component
// counts only for property tweens, as Value tweens have none.
bool TweenSystem::IsAlive(const Tween& t) {
    if (t.done)
        return false;
    const GameObject* target = t.target.get();
    if (target == nullptr || target->isDestroyPending())
        return false;
    return t.property == TweenProperty::Value || t.driven;
}

// --- the pass ---------------------------------------------------------------------------------

void TweenSystem::OnAfterUpdate() {
    // m_tweens keeps its size during the pass (new tweens wait in m_incoming), so the
    // reference a callback runs from stays valid.
    m_stepping = true;
    for (Tween& t : m_tweens) {
        // Tested as each tween's turn comes, because an earlier callback in this pass may have
        // cancelled it or destroyed its target.
        if (IsAlive(t))
            Advance(t);
    }
    m_stepping = false;
    std::erase_if(m_tweens, [](const Tween& t) { return !IsAlive(t); });
    // Incoming ids were handed out after those in m_tweens, so appending keeps the ascending
    // order. A tween cancelled before it joined is carried over too and goes in the next pass's
    // sweep.
    for (Tween& t : m_incoming)
        m_tweens.push_back(std::move(t));
    m_incoming.clear();
}

// Works from the total elapsed ticks instead of summing frame times, so rounding does not pile up
// and one long frame may cross several legs.
void TweenSystem::Advance(Tween& t) {
    const Time& time = m_engine.time();
    const int64_t elapsed = t.useUnscaledTime ? time.unscaledTicks - t.createdUnscaledTicks
                                              : time.timeTicks - t.createdGameTicks;
    // A clock that stood still means no step, so callbacks are not repeated with the same value.
    if (elapsed == t.lastElapsedTicks)
        return;
    t.lastElapsedTicks = elapsed;
    if (elapsed < t.delayTicks)
        return;
    if (!t.started) {
        t.started = true;
        // Read before onStart runs, so what that callback does to the property does not alter the
        // start value.
        if (t.fromCurrent)
            t.from = ReadProperty(t);
        if (t.onStart)
            t.onStart();
        // onStart may have cancelled the tween or destroyed the target, which Apply dereferences.
        if (!IsAlive(t))
            return;
    }
    // Time past the delay is kept: with a 0.5 s delay and 0.52 s elapsed, the first step stands at
    // 0.02 s.
    const Phase phase = PhaseAt(t, elapsed - t.delayTicks);
    Apply(t, Mix(t.from, t.to, Eased(t, phase.fraction)));
    // The update callback inside Apply can cancel the tween on its last step, and onComplete must
    // then not run.
    if (!phase.finished || !IsAlive(t))
        return;
    // Done before the callback: it may start a new tween on the same target, or ask
    // IsTweening, and must not see this one.
    t.done = true;
    if (t.onComplete)
        t.onComplete();
}

// Needs a live target and driven component, which Advance has checked. The casts rely on each
// creation method pairing its property with the matching component type.
void TweenSystem::Apply(Tween& t, Vector4 v) {
    Transform& transform = t.target->transform();
    switch (t.property) {
        case TweenProperty::Value:
            break;
        case TweenProperty::LocalPosition:
            transform.SetLocalPosition(v.xyz());
            break;
        case TweenProperty::Position:
            transform.SetPosition(v.xyz());
            break;
        case TweenProperty::LocalEulerAngles:
            transform.SetLocalEulerAngles(v.xyz());
            break;
        case TweenProperty::LocalScale:
            transform.SetLocalScale(v.xyz());
            break;
        case TweenProperty::CanvasGroupAlpha:
            static_cast<CanvasGroup*>(t.driven.get())->alpha = v.x;
            break;
        case TweenProperty::GraphicColor:
            static_cast<Graphic*>(t.driven.get())->color = ToColor(v);
            break;
    }
    // get_if gives null unless the variant holds that type, so at most one callback runs.
    if (auto* f = std::get_if<std::function<void(float)>>(&t.onUpdate)) {
        (*f)(v.x);
    } else if (auto* f3 = std::get_if<std::function<void(Vector3)>>(&t.onUpdate)) {
        (*f3)(v.xyz());
    } else if (auto* fc = std::get_if<std::function<void(Color)>>(&t.onUpdate)) {
        (*fc)(ToColor(v));
    }
}

// Mirrors the switch in Apply, lane for lane; a property added to one needs a case in the other.
Vector4 TweenSystem::ReadProperty(const Tween& t) const {
    const Transform& transform = t.target->transform();
    switch (t.property) {
        case TweenProperty::Value:
            return t.from;
        case TweenProperty::LocalPosition:
            return Vector4(transform.localPosition());
        case TweenProperty::Position:
            return Vector4(transform.position());
        case TweenProperty::LocalEulerAngles:
            return Vector4(transform.localEulerAngles());
        case TweenProperty::LocalScale:
            return Vector4(transform.localScale());
        case TweenProperty::CanvasGroupAlpha:
            return ToVector4(static_cast<const CanvasGroup*>(t.driven.get())->alpha);
        case TweenProperty::GraphicColor:
            return ToVector4(static_cast<const Graphic*>(t.driven.get())->color);
    }
    return t.from;
}

// --- bad input --------------------------------------------------------------------------------

int64_t TweenSystem::CheckedTicks(float seconds, std::string_view what, const Tween& t) {
    // NaN, infinities, negatives and values over the limit all drop to the warning. Rounding
    // matters: 0.7f lies slightly below 0.7, so truncation would give 699999 ticks where llround
    // gives 700000.
    if (std::isfinite(seconds) && seconds >= 0 && seconds <= kMaxSeconds) {
        return static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
    }
    Warn(t, std::string(what) + " " + std::to_string(seconds) +
                " is not a number of seconds in 0..1e9; using 0");
    return 0;
}

int TweenSystem::CheckedLoopCount(int count, const Tween& t) {
    // PhaseAt takes any negative count as forever, and a count of 0 would end a looping tween on
    // its first step, so other values are replaced here.
    if (count == -1 || count >= 1)
        return count;
    Warn(t, "loop count " + std::to_string(count) + " is neither -1 (forever) nor >= 1; using 1");
    return 1;
}

void TweenSystem::Warn(const Tween& t, std::string_view message) {
    const GameObject* target = t.target.get();
    const std::string name = target != nullptr ? target->name() : std::string("<destroyed>");
    m_engine.log().Warning("TweenSystem: tween " + std::to_string(t.id.value) + " on '" + name +
                           "': " + std::string(message));
}

}  // namespace platform
