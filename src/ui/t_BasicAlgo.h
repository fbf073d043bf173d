#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "ui/ITweenBehaviour.h"

enum class t_TYPE { TRANSLATE = 0, ROTATE = 1, SCALE = 2 };

// A screen's show/hide motion: slides, turns or scales the screen's transform in from
// fromValue to toValue, and out from toValue to hideValue, over `time` seconds of game time.
class t_BasicAlgo : public platform::Behaviour, public ITweenBehaviour {
public:
    t_TYPE tweenType = t_TYPE::TRANSLATE;
    platform::Vector3 toValue{0, 0, 0};
    platform::Vector3 fromValue{-2500, 0, 0};
    platform::Vector3 hideValue{2500, 0, 0};
    platform::Ease easeType = platform::Ease::Linear;
    float time = 0.5f;

    void Show() override;
    void Hide() override;
    void CallBack_Show() override;
    void CallBack_Hide() override;
    void UpdateToValue(platform::Vector3 value);

    static void Reflect(platform::TypeBuilder<t_BasicAlgo>& t);
};
