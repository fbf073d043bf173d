#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/input/AxisDefinition.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerSource.h"

namespace platform {

class Engine;

// One finger on the screen.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int fingerId = 1;       // 1 and up
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // since the last frame
    Phase phase = Phase::Began;
};

// The touch-control input layer: named axes, named buttons and key codes, read in three modes:
//   held      GetKey / GetButton / GetAxis — every frame while down;
//   pressed   GetKeyDown / GetButtonDown  — only in the frame it went down;
//   released  GetKeyUp / GetButtonUp      — only in the frame it went up.
// Devices and scripts queue events at any time (Queue*); the queue is applied at the start of
// the next frame (OnFrameBegin), so every component of a frame sees the same state. A press
// and release queued for the same frame read as down in that frame and up in the next, so a
// tap is never lost.
//
// Axes (see AxisDefinition): "Horizontal" (a/d, arrows, left stick x, on-screen stick),
// "Vertical" (s/w, arrows, left stick y), "Mouse X" / "Mouse Y" (pointer motion x 0.1 per
// pixel, right stick, look pad), "Mouse ScrollWheel". GetAxis is smoothed for keys (gravity
// and sensitivity 3 units/s, snap on reversal); GetAxisRaw gives -1/0/1 for keys. Virtual
// values set by on-screen controls or scripts win when larger in magnitude.
// Buttons: "Fire1" (LeftControl, Mouse0), "Fire2" (LeftAlt, Mouse1), "Fire3" (LeftShift,
// Mouse2), "Jump" (Space, gamepad A), "Submit" (Return, KeypadEnter, A), "Cancel" (Escape,
// B); any name can also be pressed virtually (QueueButton).
class Input : public Subsystem, public PointerSource {
public:
    explicit Input(Engine& engine);

    // --- reading -------------------------------------------------------------------------
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    bool GetKey(int keyCode) const;
    bool GetKeyDown(int keyCode) const;
    bool GetKeyUp(int keyCode) const;
    // Mouse buttons 0 left, 1 right, 2 middle (the keys Mouse0..Mouse2).
    bool GetMouseButton(int button) const { return GetKey(KeyCode::Mouse0 + button); }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(KeyCode::Mouse0 + button); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(KeyCode::Mouse0 + button); }
    bool anyKey() const;
    bool anyKeyDown() const;
    // The primary pointer: the first finger when one is down, else the mouse. Pixels, origin
    // bottom-left.
    Vector2 mousePosition() const;
    bool primaryPointerHeld() const;
    bool primaryPointerDown() const;
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    // [Limit: 0 <= index < touchCount()]
    Touch GetTouch(int index) const { return m_touches.at(static_cast<size_t>(index)); }
    // Pointer transitions of this frame, in order (the EventSystem routes them to the UI).
    const std::vector<PointerEvent>& framePointerEvents() const override { return m_framePointer; }

    // Hides the pointer and keeps it in the window; the window applies it.
    void SetCursorLocked(bool locked) { m_cursorLocked = locked; }
    bool cursorLocked() const { return m_cursorLocked; }

    // --- feeding (applied at the next frame start) --------------------------------------
    void QueueKey(int keyCode, bool down);
    void QueueButton(std::string name, bool down);
    // A mouse button at a position: the key Mouse0+button, and pointer 0 for button 0.
    void QueueMouseButton(int button, bool down, Vector2 position);
    void QueueMouseMotion(Vector2 position, Vector2 delta);
    void QueueScroll(float amount) { m_pendingScroll += amount; }
    // A finger [Limit: fingerId >= 1] down, moving or up.
    void QueueTouch(int fingerId, Vector2 position, PointerPhase phase);
    // A pointer event without a mouse button or touch record (for tools).
    void QueuePointer(const PointerEvent& e) {
        m_queue.push_back({Kind::Pointer, 0, {}, false, e});
    }
    // Sets an axis value held until changed (on-screen sticks, scripts). [Limit: -1..1 usual]
    void SetVirtualAxis(std::string name, float value);
    // Adds to an axis for this frame only (a look pad's drag this frame); cleared when the
    // next frame starts.
    void AddFrameAxis(const std::string& name, float value) { m_frameAxes[name] += value; }
    // Gamepad stick or trigger [Limit: axis 0..5], value -1..1 with y up.
    void SetGamepadAxis(int axis, float value);
    // Runs at the start of every frame, before the queue is applied (scripted input).
    void AddFeeder(std::function<void(Input&)> feeder) { m_feeders.push_back(std::move(feeder)); }

    // --- configuration -------------------------------------------------------------------
    void DefineAxis(AxisDefinition axis) { m_axisDefs.push_back(std::move(axis)); }
    void DefineButton(std::string name, std::vector<int> keys) {
        m_buttonKeys[std::move(name)] = std::move(keys);
    }

    void OnFrameBegin() override;
    // Applies the queue now with a frame time of `dt` seconds (OnFrameBegin does this).
    void Latch(float dt);

private:
    struct KeyState {
        bool held = false, down = false, up = false, pendingUp = false;
    };
    enum class Kind { Key, Button, Pointer, Motion, TouchEv };
    struct Queued {
        Kind kind;
        int code;
        std::string name;
        bool down;
        PointerEvent pointer;
        Vector2 delta;
    };
    struct AxisValue {
        float smoothed = 0, raw = 0;
    };
    static void Apply(KeyState& state, bool down);
    static void ClearFrame(KeyState& state);
    const KeyState* Key(int code) const;
    const KeyState* VirtualButton(std::string_view name) const;
    template <class Pred>
    bool AnyButtonKey(std::string_view name, Pred pred) const;
    void UpdateAxes(float dt);
    float Virtual(std::string_view name, float device, bool& known) const;
    float AxisFrom(const AxisDefinition& def, float& smoothed, float dt) const;
    void ApplyTouch(const PointerEvent& e);
    void WarnUnknown(std::string_view kind, std::string_view name) const;

    Engine& m_engine;
    std::unordered_map<int, KeyState> m_keys;
    std::map<std::string, KeyState, std::less<>> m_virtualButtons;
    std::map<std::string, std::vector<int>, std::less<>> m_buttonKeys;
    std::vector<AxisDefinition> m_axisDefs;
    std::vector<float> m_axisSmoothing;  // per definition
    std::map<std::string, AxisValue, std::less<>> m_axes;
    std::map<std::string, float, std::less<>> m_virtualAxes;
    std::map<std::string, float, std::less<>> m_frameAxes;
    float m_gamepad[6] = {};
    std::vector<Queued> m_queue;
    std::vector<std::function<void(Input&)>> m_feeders;
    std::vector<PointerEvent> m_framePointer;
    std::vector<Touch> m_touches;
    Vector2 m_mousePosition;
    Vector2 m_pendingDelta, m_frameDelta;
    float m_pendingScroll = 0, m_frameScroll = 0;
    bool m_cursorLocked = false;
    mutable std::set<std::string, std::less<>> m_warned;
};

}  // namespace platform
