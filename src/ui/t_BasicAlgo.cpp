/*
 * Plays a screen's show and hide motions as tweens of one Vector3. Each tween step goes through
 * UpdateToValue, which writes the value to the transform as tweenType directs, and the end of each
 * motion runs its callback. Only those callbacks touch game time or the object's active flag.
 */
#include "ui/t_BasicAlgo.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "ui/UIScreen.h"

void t_BasicAlgo::Show() {
    // With the default linear ease and values, x starts at -2500, is at -1250 after 0.25 seconds
    // and reaches 0 at 0.5.
    platform::TweenSystem::Of(engine())
        .Value(gameObject(), fromValue, toValue, time)
        .SetEase(easeType)
        .OnUpdate([this](platform::Vector3 v) { UpdateToValue(v); })
        .OnComplete([this] { CallBack_Show(); });
}

void t_BasicAlgo::Hide() {
    // The hide motion keeps the tween facility's default easing.
    platform::TweenSystem::Of(engine())
        .Value(gameObject(), toValue, hideValue, time)
        .OnUpdate([this](platform::Vector3 v) { UpdateToValue(v); })
        .OnComplete([this] { CallBack_Hide(); });
}

void t_BasicAlgo::UpdateToValue(platform::Vector3 value) {
    switch (tweenType) {
        case t_TYPE::TRANSLATE:
            transform().SetLocalPosition(value);
            break;
        case t_TYPE::ROTATE:
            transform().SetLocalRotation(platform::Quaternion::Euler(value));
            break;
        case t_TYPE::SCALE:
            transform().SetLocalScale(value);
            break;
    }
}

// Time stops only once the motion has ended: the tween runs on game time, so a zero scale set
// earlier would freeze the screen partway in.
void t_BasicAlgo::CallBack_Show() {
    UIScreen* screen = GetComponent<UIScreen>();
    if (screen != nullptr && screen->isTimeScaleSetZero)
        engine().SetTimeScale(0);
}

// Deactivating waits for the last step, so the motion out stays visible.
void t_BasicAlgo::CallBack_Hide() {
    gameObject().SetActive(false);
}

void t_BasicAlgo::Reflect(platform::TypeBuilder<t_BasicAlgo>& t) {
    t.Field("tweenType", &t_BasicAlgo::tweenType)
        .Field("toValue", &t_BasicAlgo::toValue)
        .Field("fromValue", &t_BasicAlgo::fromValue)
        .Field("hideValue", &t_BasicAlgo::hideValue)
        .Field("easeType", &t_BasicAlgo::easeType)
        .Field("time", &t_BasicAlgo::time)
        .Method("Show", &t_BasicAlgo::Show)
        .Method("Hide", &t_BasicAlgo::Hide);
}
