#include "ui/Fade.h"

#include "platform/core/Engine.h"

void Fade::OnEnable() {
    StartCoroutine(FadeRoutine(true));
}

void Fade::Start() {
    StartCoroutine(FadeRoutine(true));
}

void Fade::OnDisable() {
    SetAlpha(1);
}

void Fade::SetAlpha(float a) {
    if (img)
        img->color = platform::Color{1, 1, 1, a};
}

platform::Routine Fade::FadeRoutine(bool fadeAway) {
    // Alpha runs past the visible range (down to -1) before the routine ends, so a fade-away
    // keeps the image clear for a while after it reaches 0.
    float a = fadeAway ? 1.0f : 0.0f;
    SetAlpha(a);
    while (true) {
        const float step = FadeSpeed + engine().time().deltaTime;
        a = fadeAway ? a - step : a + step;
        if (fadeAway ? a < -1 : a >= 1)
            co_return;
        SetAlpha(a);
        co_await platform::NextFrame{};
    }
}
