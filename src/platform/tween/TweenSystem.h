#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenId.h"

namespace platform {

class CanvasGroup;
class Engine;
class GameObject;
class Graphic;
class Transform;

// Tweens values over time: a float, a Vector3 (Vector2 needs use x and y) or a Color from one
// value to another, handing every step's value to an update callback, or driving a property
// of a transform or a UI element.
//
// Timing. Tweens step once a frame in the OnAfterUpdate pass (after Update and the routines),
// on game time, so they stand still while the time scale is 0 unless they run on unscaled
// time. A tween's clock starts when it is created: one created in Update, or between frames,
// takes its first step in the coming tween pass (showing its start value when created during
// the frame), one created by a tween callback in the next frame's pass. A tween steps only in
// frames where its clock moved. The end is reached on the first frame at or after
// delay + duration × plays; the end value is then written exactly and the completion
// callback runs in that same step.
//
// Target. Every tween belongs to a game object. It stops, without its completion callback,
// once that object is destroyed (from the moment Destroy is called without a delay), or once
// the component it drives is destroyed. It keeps running while the object is inactive:
// code that wants its tweens to stop with the object calls CancelAll from OnDisable.
//
// Callbacks may create and cancel tweens, their own included, and destroy objects: tweens
// created during the pass join after it, cancelled ones are dropped after it and get no
// more calls.
class TweenSystem final : public Subsystem {
public:
    explicit TweenSystem(Engine& engine);

    // The engine's TweenSystem, added on first use when the program has none. The program
    // adds it at start-up; do not let the first use happen inside another subsystem's pass
    // (trigger or contact callbacks), which would add a subsystem while the engine walks them.
    static TweenSystem& Of(Engine& engine);

    // Tweens a value from `from` to `to` over `duration` seconds. [Limit: duration 0..1e9; 0
    // jumps to the end value at the first step and completes; others are refused with a
    // warning and read as 0]
    TweenHandle<float> Value(GameObject& target, float from, float to, float duration);
    TweenHandle<Vector3> Value(GameObject& target, Vector3 from, Vector3 to, float duration);
    TweenHandle<Color> Value(GameObject& target, Color from, Color to, float duration);

    // Property tweens. Each starts from the property's value at the moment the tween starts
    // (after its delay) unless SetFrom gives one, and writes the property before the update
    // callback on every step. Duration as for Value.
    // Local position, in the parent's space.
    TweenHandle<Vector3> MoveLocal(Transform& transform, Vector3 to, float duration);
    // World position.
    TweenHandle<Vector3> Move(Transform& transform, Vector3 to, float duration);
    // Local rotation by Euler angles in degrees, interpolated angle by angle (no shortest-way
    // wrapping: 0 → 350 turns 350 degrees). The start read from the transform is its
    // localEulerAngles(), each in [0, 360).
    TweenHandle<Vector3> RotateLocal(Transform& transform, Vector3 toEulerDegrees, float duration);
    // Local scale.
    TweenHandle<Vector3> ScaleLocal(Transform& transform, Vector3 to, float duration);
    // A canvas group's alpha. [Limit: to 0..1]
    TweenHandle<float> Alpha(CanvasGroup& group, float to, float duration);
    // The colour of an image or text.
    TweenHandle<Color> ColorTo(Graphic& graphic, Color to, float duration);

    // Stops a tween without its completion callback. Returns whether it was running.
    bool Cancel(TweenId id);
    // Stops every tween whose target is `target` (not those of its children), without their
    // completion callbacks. Returns how many.
    int CancelAll(const GameObject& target);
    bool IsTweening(const GameObject& target) const;
    bool IsTweening(TweenId id) const;
    // Running tweens, those created during the current pass included.
    int count() const;

    void OnAfterUpdate() override;

private:
    template <class T>
    friend class TweenHandle;

    Tween* Find(TweenId id);
    const Tween* Find(TweenId id) const;
    TweenId Add(GameObject& target, Component* driven, TweenProperty property, Vector4 from,
                Vector4 to, float duration);
    TweenId AddProperty(Component& driven, TweenProperty property, Vector4 to, float duration);
    void Advance(Tween& tween);
    void Apply(Tween& tween, Vector4 value);
    Vector4 ReadProperty(const Tween& tween) const;
    static bool IsAlive(const Tween& tween);
    // A duration or delay in seconds as ticks, or 0 with a warning naming `what` when it is
    // not a number of seconds in range.
    int64_t CheckedTicks(float seconds, std::string_view what, const Tween& tween);
    int CheckedLoopCount(int count, const Tween& tween);
    void Warn(const Tween& tween, std::string_view message);

    Engine& m_engine;
    std::vector<Tween> m_tweens;    // in order of creation, ids ascending
    std::vector<Tween> m_incoming;  // created during the pass; joins m_tweens after it
    uint64_t m_nextId = 1;
    bool m_stepping = false;
};

}  // namespace platform
