/*
 * Each setter looks its tween up by id, writes to it if it is found and returns the handle for
 * chaining. Nothing is kept between calls but the system and the id. The template bodies live
 * here, so the instantiations at the end decide which value types exist.
 */
#include "platform/tween/TweenHandle.h"

#include <utility>

#include "platform/tween/TweenSystem.h"

namespace platform {

namespace {
Vector4 Pack(float v) {
    return {v, 0, 0, 0};
}
Vector4 Pack(Vector3 v) {
    return Vector4(v);
}
Vector4 Pack(Color c) {
    return {c.r, c.g, c.b, c.a};
}
}  // namespace

// Looked up afresh each time: the system holds tweens by value, so a stored pointer could go
// stale.
template <class T>
Tween* TweenHandle<T>::Get() const {
    return m_system->Find(m_id);
}

template <class T>
TweenHandle<T>& TweenHandle<T>::SetEase(Ease ease) {
    if (Tween* t = Get()) {
        t->ease = ease;
        // A curve with keys would override the easing just set.
        t->curve = AnimationCurve{};
    }
    return *this;
}

template <class T>
TweenHandle<T>& TweenHandle<T>::SetEase(const AnimationCurve& curve) {
    Tween* t = Get();
    if (t == nullptr)
        return *this;
    // Refusing leaves both settings alone, including a curve set earlier.
    if (curve.length() == 0) {
        m_system->Warn(*t, "the easing curve has no keys; keeping the easing");
    } else {
        t->curve = curve;
    }
    return *this;
}

template <class T>
TweenHandle<T>& TweenHandle<T>::SetDelay(float seconds) {
    if (Tween* t = Get())
        t->delayTicks = m_system->CheckedTicks(seconds, "delay", *t);
    return *this;
}

template <class T>
TweenHandle<T>& TweenHandle<T>::SetLoop(LoopType type, int count) {
    if (Tween* t = Get()) {
        t->loop = type;
        // None stores 1 without checking, so the default count of -1 does not make it endless.
        t->loopCount = type == LoopType::None ? 1 : m_system->CheckedLoopCount(count, *t);
    }
    return *this;
}

template <class T>
TweenHandle<T>& TweenHandle<T>::SetUnscaledTime(bool unscaled) {
    if (Tween* t = Get())
        t->useUnscaledTime = unscaled;
    return *this;
}

template <class T>
TweenHandle<T>& TweenHandle<T>::SetFrom(T value) {
    if (Tween* t = Get()) {
        t->from = Pack(value);
        // Otherwise the start would replace this value with the property's current one.
        t->fromCurrent = false;
    }
    return *this;
}

template <class T>
TweenHandle<T>& TweenHandle<T>::OnUpdate(std::function<void(T)> callback) {
    Tween* t = Get();
    if (t == nullptr)
        return *this;
    if (callback) {
        t->onUpdate = std::move(callback);
    } else {
        // An empty function would still count as a callback in the variant, and calling it would
        // throw.
        t->onUpdate = std::monostate{};
    }
    return *this;
}

template <class T>
TweenHandle<T>& TweenHandle<T>::OnStart(std::function<void()> callback) {
    if (Tween* t = Get())
        t->onStart = std::move(callback);
    return *this;
}

template <class T>
TweenHandle<T>& TweenHandle<T>::OnComplete(std::function<void()> callback) {
    if (Tween* t = Get())
        t->onComplete = std::move(callback);
    return *this;
}

// Another type would also need a Pack overload and an alternative in Tween::UpdateFn.
template class TweenHandle<float>;
template class TweenHandle<Vector3>;
template class TweenHandle<Color>;

}  // namespace platform
