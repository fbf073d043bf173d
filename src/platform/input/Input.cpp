/*
 * Gathers device events between frames and turns them into one steady snapshot per frame for the
 * query methods to read. Queue calls append to m_queue, and their effect shows after Latch, which
 * runs the feeders, ages the state left by the last frame, replays the queue in arrival order and
 * computes the axes from the result. Values set directly skip the queue: a virtual axis is seen by
 * the next query, a gamepad axis by the next axis update. One axis or button name can have several
 * sources, which are merged.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace platform {

namespace {

// Keeps the default gravity and sensitivity of 3, so a held key takes a third of a second to go
// from 0 to full deflection.
AxisDefinition KeyAxis(std::string name, int neg, int pos, int altNeg, int altPos) {
    AxisDefinition a;
    a.name = std::move(name);
    a.negativeKey = neg, a.positiveKey = pos, a.altNegativeKey = altNeg, a.altPositiveKey = altPos;
    return a;
}

AxisDefinition OtherAxis(std::string name, AxisSource source, int gamepadAxis, float sensitivity) {
    AxisDefinition a;
    a.name = std::move(name);
    a.source = source;
    a.gamepadAxis = gamepadAxis;
    a.sensitivity = sensitivity;
    return a;
}

// Picks the value further from zero and keeps its sign: 0.3 and -0.8 give -0.8. On equal
// magnitudes the first argument wins.
float Larger(float a, float b) {
    return std::abs(b) > std::abs(a) ? b : a;
}

}  // namespace

Input::Input(Engine& engine) : m_engine(engine) {
    using namespace KeyCode;
    // The same name is defined for keys and for a stick on purpose: UpdateAxes merges definitions
    // that share a name.
    DefineAxis(KeyAxis("Horizontal", 'a', 'd', LeftArrow, RightArrow));
    DefineAxis(OtherAxis("Horizontal", AxisSource::GamepadAxis, 0, 1));
    DefineAxis(KeyAxis("Vertical", 's', 'w', DownArrow, UpArrow));
    DefineAxis(OtherAxis("Vertical", AxisSource::GamepadAxis, 1, 1));
    DefineAxis(OtherAxis("Mouse X", AxisSource::MouseX, 0, 0.1f));
    DefineAxis(OtherAxis("Mouse X", AxisSource::GamepadAxis, 2, 1));
    DefineAxis(OtherAxis("Mouse Y", AxisSource::MouseY, 0, 0.1f));
    DefineAxis(OtherAxis("Mouse Y", AxisSource::GamepadAxis, 3, 1));
    DefineButton("Fire1", {LeftControl, Mouse0});
    DefineButton("Fire2", {LeftAlt, Mouse1});
    DefineButton("Fire3", {LeftShift, Mouse2});
    DefineButton("Jump", {Space, JoystickButton0});
    DefineButton("Submit", {Return, KeypadEnter, JoystickButton0});
    DefineButton("Cancel", {Escape, JoystickButton0 + 1});
}

// --- state machine of one key ------------------------------------------------------------

void Input::Apply(KeyState& s, bool down) {
    // Handles one press or release while the queue is replayed. Repeated downs of a held key, such
    // as keyboard auto-repeat, and ups of a key that is not held change nothing, so `down` and
    // `up` mark real transitions.
    if (down) {
        if (s.pendingUp) {
            // Released and pressed again inside one frame: the key simply stays held.
            s.pendingUp = false;
            return;
        }
        if (!s.held)
            s.held = s.down = true;
        return;
    }
    if (!s.held)
        return;
    // A press and release within one frame must still be seen as a press. The tap reads down and
    // held in this frame, then ClearFrame turns pendingUp into `up` in the next.
    if (s.down) {
        s.pendingUp = true;  // keep it held for this frame; it reads up in the next
    } else {
        s.held = false;
        s.up = true;
    }
}

// Must run before the new events are applied, since it wipes the one-frame flags and delivers a
// release held back from the last frame.
void Input::ClearFrame(KeyState& s) {
    s.down = s.up = false;
    if (s.pendingUp) {
        s.pendingUp = false;
        s.held = false;
        s.up = true;
    }
}

// --- feeding -----------------------------------------------------------------------------

void Input::QueueKey(int keyCode, bool down) {
    m_queue.push_back({Kind::Key, keyCode, {}, down, {}, {}});
}

void Input::QueueButton(std::string name, bool down) {
    m_queue.push_back({Kind::Button, 0, std::move(name), down, {}, {}});
}

void Input::QueueMouseButton(int button, bool down, Vector2 position) {
    // The left button also counts as pointer 0, so it produces a pointer event besides the key
    // event that the other buttons get.
    if (button == 0) {
        QueuePointer({0, position, down ? PointerPhase::Down : PointerPhase::Up});
    }
    QueueKey(KeyCode::Mouse0 + button, down);
}

void Input::QueueMouseMotion(Vector2 position, Vector2 delta) {
    m_queue.push_back({Kind::Motion, 0, {}, false, {0, position, PointerPhase::Move}, delta});
}

void Input::QueueTouch(int fingerId, Vector2 position, PointerPhase phase) {
    m_queue.push_back({Kind::TouchEv, 0, {}, false, {fingerId, position, phase}, {}});
}

void Input::SetVirtualAxis(std::string name, float value) {
    // Stays in force until set again; Latch does not reset it, so whoever drives the axis has to
    // write 0 on letting go.
    m_virtualAxes[std::move(name)] = value;
}

void Input::SetGamepadAxis(int axis, float value) {
    // An axis index outside 0..5 is ignored, which keeps the write inside the array.
    if (axis >= 0 && axis < 6)
        m_gamepad[axis] = std::clamp(value, -1.0f, 1.0f);
}

void Input::OnFrameBegin() {
    // Unscaled time keeps key axes ramping at the same real speed whatever the game's time scale
    // is.
    Latch(m_engine.time().unscaledDeltaTime);
}

void Input::ApplyTouch(const PointerEvent& e) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(),
                           [&](const Touch& t) { return t.fingerId == e.pointerId; });
    if (e.phase == PointerPhase::Down) {
        // A second Down for a finger already tracked adds no second entry, so a finger id stays
        // unique in m_touches.
        if (it == m_touches.end()) {
            m_touches.push_back(Touch{e.pointerId, e.position, {}, Touch::Phase::Began});
        }
    } else if (it != m_touches.end()) {
        // Deltas add up over the moves of one frame: moves of 3 and 4 pixels read as 7. Latch
        // resets the sum before the next batch.
        it->deltaPosition = it->deltaPosition + (e.position - it->position);
        it->position = e.position;
        if (e.phase == PointerPhase::Up) {
            // An ended touch stays listed for the rest of the frame so that game code can see it;
            // the next Latch erases it.
            it->phase = Touch::Phase::Ended;
        } else if (it->phase != Touch::Phase::Began) {
            // A finger that lands and moves in the same frame keeps Began, otherwise the start of
            // the touch would be lost.
            it->phase = Touch::Phase::Moved;
        }
    }
    m_framePointer.push_back(e);
}

void Input::Latch(float dt) {
    // Cleared ahead of the feeders so that per-frame axis values set while they run last for this
    // frame. Events the feeders queue also join this frame's batch, because the queue is taken
    // afterwards.
    m_frameAxes.clear();
    for (auto& feeder : m_feeders)
        feeder(*this);
    for (auto& [code, s] : m_keys)
        ClearFrame(s);
    for (auto& [name, s] : m_virtualButtons)
        ClearFrame(s);
    m_framePointer.clear();
    // Drop the touches that ended last frame before ageing the rest; a finger without new events
    // then reads Stationary with no delta.
    std::erase_if(m_touches, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (Touch& t : m_touches) {
        t.deltaPosition = {};
        if (t.phase == Touch::Phase::Began || t.phase == Touch::Phase::Moved) {
            t.phase = Touch::Phase::Stationary;
        }
    }
    std::vector<Queued> queue;
    queue.swap(m_queue);
    for (Queued& q : queue) {
        switch (q.kind) {
            case Kind::Key:
                Apply(m_keys[q.code], q.down);
                break;
            case Kind::Button:
                Apply(m_virtualButtons[q.name], q.down);
                break;
            case Kind::Pointer:
                m_mousePosition = q.pointer.position;
                m_framePointer.push_back(q.pointer);
                break;
            case Kind::Motion:
                m_mousePosition = q.pointer.position;
                // Several motions in one frame are summed, while the position is simply the
                // latest.
                m_pendingDelta += q.delta;
                m_framePointer.push_back(q.pointer);
                break;
            case Kind::TouchEv:
                ApplyTouch(q.pointer);
                break;
        }
    }
    // Handing over the sums and zeroing them makes motion and scroll last one frame. UpdateAxes
    // has to follow, as it reads these values and the key states just replayed.
    m_frameDelta = m_pendingDelta;
    m_pendingDelta = {};
    m_frameScroll = m_pendingScroll;
    m_pendingScroll = 0;
    UpdateAxes(dt);
}

// --- axes --------------------------------------------------------------------------------

float Input::AxisFrom(const AxisDefinition& def, float& smoothed, float dt) const {
    float raw = 0;
    switch (def.source) {
        case AxisSource::Keys: {
            // Holding both directions cancels to 0, and the axis then falls back at `gravity`.
            const bool pos = GetKey(def.positiveKey) || GetKey(def.altPositiveKey);
            const bool neg = GetKey(def.negativeKey) || GetKey(def.altNegativeKey);
            raw = static_cast<float>(pos) - static_cast<float>(neg);
            // On reversal, drop what is left of the old direction first. With sensitivity 3 and dt
            // 0.1, 0.6 against a raw -1 becomes 0 and then -0.3; without snap it would go to 0.3.
            if (def.snap && raw != 0 && smoothed * raw < 0)
                smoothed = 0;
            const float rate = raw != 0 ? def.sensitivity : def.gravity;
            const float target = raw;
            const float step = rate * dt;
            // Landing exactly on the target when it is within one step prevents overshoot and
            // jitter: with a step of 0.3 towards 1, 0.6 gives 0.9 and 0.9 gives 1.
            smoothed = std::abs(target - smoothed) <= step
                           ? target
                           : smoothed + std::copysign(step, target - smoothed);
            break;
        }
        case AxisSource::MouseX:
            // No dt here, because the motion is already a whole frame's worth: 20 pixels at
            // sensitivity 0.1 give 2. The result is not limited to -1..1.
            raw = smoothed = m_frameDelta.x * def.sensitivity;
            break;
        case AxisSource::MouseY:
            raw = smoothed = m_frameDelta.y * def.sensitivity;
            break;
        case AxisSource::GamepadAxis: {
            // The index comes from the definition, so it is clamped to stay inside the array.
            const float v = m_gamepad[std::clamp(def.gamepadAxis, 0, 5)];
            // The rest of the range is not rescaled: with a dead zone of 0.19, 0.1 gives 0 but 0.5
            // stays 0.5 at sensitivity 1.
            raw = std::abs(v) < def.dead ? 0 : v * def.sensitivity;
            smoothed = raw;
            break;
        }
    }
    if (def.invert) {
        smoothed = -smoothed;
        raw = -raw;
    }
    return raw;
}

void Input::UpdateAxes(float dt) {
    // Smoothing is matched to definitions by index, and newly added ones start at 0.
    m_axisSmoothing.resize(m_axisDefs.size(), 0);
    // Values are reset but the entries stay, so the merge below starts from 0 and the names remain
    // known to the queries.
    for (auto& [name, value] : m_axes)
        value = {};
    for (size_t i = 0; i < m_axisDefs.size(); ++i) {
        const AxisDefinition& def = m_axisDefs[i];
        float smoothed = m_axisSmoothing[i];
        if (def.invert)
            smoothed = -smoothed;
        const float raw = AxisFrom(def, smoothed, dt);
        m_axisSmoothing[i] = def.invert ? -smoothed : smoothed;
        AxisValue& v = m_axes[def.name];
        v.smoothed = Larger(v.smoothed, smoothed);
        v.raw = Larger(v.raw, raw);
    }
    // Written after the loop, so the wheel value replaces anything a definition of the same name
    // produced.
    AxisValue& wheel = m_axes["Mouse ScrollWheel"];
    wheel.smoothed = wheel.raw = m_frameScroll;
}

// Merges the persistent and the per-frame virtual value into the device value, the largest
// magnitude winning. Sets `known` when it finds either but never clears it, so the caller must
// initialise it.
float Input::Virtual(std::string_view name, float device, bool& known) const {
    if (const auto v = m_virtualAxes.find(name); v != m_virtualAxes.end()) {
        known = true;
        device = Larger(device, v->second);
    }
    if (const auto f = m_frameAxes.find(name); f != m_frameAxes.end()) {
        known = true;
        device = Larger(device, f->second);
    }
    return device;
}

float Input::GetAxis(std::string_view name) const {
    const auto it = m_axes.find(name);
    bool known = it != m_axes.end();
    const float value = Virtual(name, known ? it->second.smoothed : 0, known);
    if (!known)
        WarnUnknown("axis", name);
    return value;
}

float Input::GetAxisRaw(std::string_view name) const {
    const auto it = m_axes.find(name);
    bool known = it != m_axes.end();
    const float value = Virtual(name, known ? it->second.raw : 0, known);
    if (!known)
        WarnUnknown("axis", name);
    return value;
}

// --- buttons and keys --------------------------------------------------------------------

const Input::KeyState* Input::Key(int code) const {
    // Looks up without inserting, so asking about a key adds no entry; null means no event for it
    // has been applied yet, and callers read that as not pressed.
    const auto it = m_keys.find(code);
    return it != m_keys.end() ? &it->second : nullptr;
}

const Input::KeyState* Input::VirtualButton(std::string_view name) const {
    const auto it = m_virtualButtons.find(name);
    return it != m_virtualButtons.end() ? &it->second : nullptr;
}

// Tests the virtual button first, then each bound key, and one match is enough. With Fire1 held by
// LeftControl, pressing Mouse0 therefore reports GetButtonDown again, and releasing it reports
// GetButtonUp while the button is still held.
template <class Pred>
bool Input::AnyButtonKey(std::string_view name, Pred pred) const {
    const KeyState* v = VirtualButton(name);
    if (v != nullptr && pred(*v))
        return true;
    const auto it = m_buttonKeys.find(name);
    if (it == m_buttonKeys.end()) {
        // A virtual button needs no key binding, so the name counts as unknown only if it is
        // missing from both tables.
        if (v == nullptr)
            WarnUnknown("button", name);
        return false;
    }
    for (int code : it->second) {
        if (const KeyState* k = Key(code); k != nullptr && pred(*k))
            return true;
    }
    return false;
}

bool Input::GetButton(std::string_view name) const {
    return AnyButtonKey(name, [](const KeyState& s) { return s.held; });
}
bool Input::GetButtonDown(std::string_view name) const {
    return AnyButtonKey(name, [](const KeyState& s) { return s.down; });
}
bool Input::GetButtonUp(std::string_view name) const {
    return AnyButtonKey(name, [](const KeyState& s) { return s.up; });
}
bool Input::GetKey(int code) const {
    const KeyState* k = Key(code);
    return k != nullptr && k->held;
}
bool Input::GetKeyDown(int code) const {
    const KeyState* k = Key(code);
    return k != nullptr && k->down;
}
bool Input::GetKeyUp(int code) const {
    const KeyState* k = Key(code);
    return k != nullptr && k->up;
}

// Mouse buttons count because they are stored as keys; virtual buttons and touches do not.
bool Input::anyKey() const {
    return std::any_of(m_keys.begin(), m_keys.end(), [](const auto& k) { return k.second.held; });
}

bool Input::anyKeyDown() const {
    return std::any_of(m_keys.begin(), m_keys.end(), [](const auto& k) { return k.second.down; });
}

// While touches are listed, the first one stands in for the mouse here and in the two primary
// pointer queries, and the mouse button is ignored.
Vector2 Input::mousePosition() const {
    return m_touches.empty() ? m_mousePosition : m_touches.front().position;
}

bool Input::primaryPointerHeld() const {
    // The phase has to be checked because a lifted finger is still listed during its last frame.
    return m_touches.empty() ? GetKey(KeyCode::Mouse0)
                             : m_touches.front().phase != Touch::Phase::Ended;
}

bool Input::primaryPointerDown() const {
    return m_touches.empty() ? GetKeyDown(KeyCode::Mouse0)
                             : m_touches.front().phase == Touch::Phase::Began;
}

void Input::WarnUnknown(std::string_view kind, std::string_view name) const {
    const std::string key = std::string(kind) + ":" + std::string(name);
    // Queries often run every frame, so each kind and name is logged once. The kind is part of the
    // key, so an axis and a button of the same name are reported separately.
    if (m_warned.insert(key).second) {
        m_engine.log().Warning("Input: unknown " + std::string(kind) + " \"" + std::string(name) +
                               "\"");
    }
}

}  // namespace platform
