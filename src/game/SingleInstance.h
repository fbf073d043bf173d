#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

// The behaviour shared by the single-instance component bases (Singleton, wSingleton): the
// first copy to wake, or to be found, is the instance and is kept across scene loads; a later
// copy, brought by loading a scene that contains one again, destroys its whole object. The
// lookup never creates one. `Family` keeps each base's instance apart.
template <class T, class Family>
class SingleInstance : public platform::Behaviour {
public:
    // The instance: when none is registered yet, the first loaded T is found, registered and
    // kept across scene loads. Never creates one: a T must be in a loaded scene.
    static T* Instance(platform::Engine& engine) {
        if (!m_instance) {
            if (T* found = engine.FindObjectOfType<T>()) {
                m_instance = found;
                engine.DontDestroyOnLoad(found->gameObject());
            }
        }
        return m_instance.get();
    }
    // The registered instance, or nullptr before any has woken.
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
