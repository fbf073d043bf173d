#pragma once

#include "platform/core/Engine.h"

// The widget stack's single-instance base. It behaves exactly as Singleton: the first copy to
// wake or to be found is kept across scene loads, later copies destroy their objects, and the
// lookup never creates one.
template <class T>
class wSingleton : public platform::Behaviour {
public:
    static T* Instance(platform::Engine& engine) {
        if (!m_instance) {
            if (T* found = engine.FindObjectOfType<T>()) {
                m_instance = found;
                engine.DontDestroyOnLoad(found->gameObject());
            }
        }
        return m_instance.get();
    }
    static T* Instance() { return m_instance.get(); }

    void Awake() override {
        if (!m_instance) {
            m_instance = static_cast<T*>(this);
            engine().DontDestroyOnLoad(gameObject());
        } else if (m_instance.get() != this) {
            engine().Destroy(&gameObject());
        }
    }

protected:
    inline static platform::Ref<T> m_instance;
};
