#pragma once

#include <cstdint>
#include <functional>
#include <variant>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenId.h"

namespace platform {

// What a tween writes its value into, besides its update callback.
enum class TweenProperty : uint8_t {
    Value,             // nothing: the update callback is the only consumer
    LocalPosition,     // the target's Transform
    Position,          // the target's Transform, world space
    LocalEulerAngles,  // the target's Transform, degrees through Quaternion::Euler
    LocalScale,        // the target's Transform
    CanvasGroupAlpha,  // `driven`, a CanvasGroup
    GraphicColor,      // `driven`, a Graphic (Image, Text)
};

// One running tween: plain data, kept by value in the TweenSystem. Values of every kind are
// held as four floats (a float in x, a Vector3 in x..z, a Color as r, g, b, a).
struct Tween {
    using UpdateFn = std::variant<std::monostate, std::function<void(float)>,
                                  std::function<void(Vector3)>, std::function<void(Color)>>;

    TweenId id;
    Ref<GameObject> target;
    Ref<Component> driven;  // the component a property tween writes to; empty for Value
    TweenProperty property = TweenProperty::Value;

    Vector4 from;
    Vector4 to;
    bool fromCurrent = false;  // read `from` from the property when the tween starts

    // Times in microseconds of the tween's clock (game time, or unscaled time).
    int64_t durationTicks = 0;
    int64_t delayTicks = 0;
    int64_t createdGameTicks = 0;
    int64_t createdUnscaledTicks = 0;
    int64_t lastElapsedTicks = -1;  // elapsed time at the last step; -1 before the first

    Ease ease = kDefaultEase;
    AnimationCurve curve;  // replaces `ease` when it has keys
    LoopType loop = LoopType::None;
    int loopCount = 1;  // -1 = forever
    bool useUnscaledTime = false;

    bool started = false;  // the delay is over and the start callback ran
    bool done = false;     // completed or cancelled; removed after the current step

    UpdateFn onUpdate;
    std::function<void()> onStart;
    std::function<void()> onComplete;
};

}  // namespace platform
