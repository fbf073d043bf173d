#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class Component;
class Engine;
class Scene;
class Transform;

// A node of a scene: a name, a tag, a layer, an active flag, one Transform and its components.
// Game objects are created and owned by the Engine (Engine::CreateObject, scene loading,
// templates); they are destroyed with Engine::Destroy, which takes effect at the end of the
// frame.
class GameObject final : public Object {
public:
    GameObject(Engine& engine, Scene* scene, std::string name);
    ~GameObject() override;

    Engine& engine() const { return *m_engine; }
    Scene* scene() const { return m_scene; }
    Transform& transform() const { return *m_transform; }

    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    // Layer index. [Limit: 0..31]
    int layer() const { return m_layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Activating runs Awake (once) and OnEnable on the components of every object of the subtree
    // that becomes active in the hierarchy; deactivating runs OnDisable and stops their routines.
    void SetActive(bool value);

    // Adds a component of type T. If the object is active in the hierarchy (and the engine is
    // not building a scene), the component wakes at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AddComponent(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    // First component of type T (a class or an interface), in order of addition; else nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsDoomed(*c))
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsDoomed(*c))
                result.push_back(t);
        }
        return result;
    }
    // Depth-first over this object and its descendants; inactive objects are skipped unless
    // includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Calls the method registered under `method` on every component of this object that has
    // one. Returns how many were called.
    int SendMessage(std::string_view method);

    bool isDestroyPending() const { return m_destroyPending; }
    // Names from the root down, "Canvas/MainMenu/PlayButton".
    std::string path() const;

    // The objects of the children of this object's transform, in order.
    std::vector<GameObject*> childObjects() const;
    GameObject* parentObject() const;

private:
    friend class Engine;
    friend class Transform;
    static bool IsDoomed(const Component& c);
    void RefreshActiveInHierarchy(bool parentActive);

    Engine* m_engine;
    Scene* m_scene;
    Transform* m_transform = nullptr;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyPending = false;
    bool m_dying = false;  // in a destroy batch under way
    size_t m_slot = 0;     // index in the engine's object store
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace platform

#include "platform/core/Transform.h"

template <class T>
T* platform::GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy)
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (GameObject* child : childObjects()) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive))
            return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> platform::GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !m_activeInHierarchy)
        return result;
    for (T* own : GetComponents<T>())
        result.push_back(own);
    for (GameObject* child : childObjects()) {
        for (T* found : child->GetComponentsInChildren<T>(includeInactive)) {
            result.push_back(found);
        }
    }
    return result;
}

template <class T>
T* platform::GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parentObject()) {
        if (T* found = o->GetComponent<T>())
            return found;
    }
    return nullptr;
}
