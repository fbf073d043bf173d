#pragma once

#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/core/Engine.h"

namespace Kestrune::Utility {

// A single-instance base that creates its instance on demand, on an object named
// "(singleton) <type>" that survives scene loads. Once an instance has been destroyed (the
// program is quitting) it returns nothing rather than create another.
template <class T>
class Singleton : public platform::Behaviour {
public:
    static T* Instance(platform::Engine& engine) {
        if (applicationIsQuitting) {
            engine.log().Warning(
                "[Singleton] Instance '" + TypeName(engine) +
                "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> hold(_lock);
        if (!_instance) {
            const auto all = engine.FindObjectsOfType<T>();
            if (!all.empty())
                _instance = all.front();
            if (all.size() > 1) {
                engine.log().Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 "
                    "singleton! "
                    "Reopening the scene might fix it.");
                return _instance.get();
            }
            if (!_instance) {
                platform::GameObject& holder =
                    engine.CreateObject("(singleton) " + TypeName(engine));
                _instance = holder.AddComponent<T>();
                engine.DontDestroyOnLoad(holder);
            }
        }
        return _instance.get();
    }

    void OnDestroy() override { applicationIsQuitting = true; }

    // For a new run in the same process (tests): forget that an instance was destroyed.
    static void ResetForNewRun() { applicationIsQuitting = false; }

protected:
    static std::string TypeName(const platform::Engine& engine) {
        if (const auto* info = engine.types().Find<T>())
            return info->name;
        return typeid(T).name();
    }

    inline static platform::Ref<T> _instance;
    inline static std::mutex _lock;
    inline static bool applicationIsQuitting = false;
};

}  // namespace Kestrune::Utility
