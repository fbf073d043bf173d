/*
 * Builds a scene node around its Transform and hands component registration, waking and activation
 * changes to the Engine. The hierarchy lives in the Transforms: parentObject and childObjects turn
 * their links back into game objects, and path climbs them. While the engine is building,
 * activation changes are not logged and added components are not woken here.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace platform {

GameObject::GameObject(Engine& engine, Scene* scene, std::string name)
    : m_engine(&engine), m_scene(scene) {
    m_name = std::move(name);
    auto transform = std::make_unique<Transform>();
    transform->m_gameObject = this;
    // Taken before the move empties `transform`; m_components owns the Transform, as its first
    // entry.
    m_transform = transform.get();
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer >= 0 && layer < LayerTable::kCount)
        m_layer = layer;
}

void GameObject::SetActive(bool value) {
    if (m_activeSelf == value)
        return;
    m_activeSelf = value;
    if (!m_engine->IsBuilding())
        m_engine->events().Emit({{"ev", "active"}, {"path", path()}, {"value", value}});
    m_engine->ActivationChanged(*this);
}

std::string GameObject::path() const {
    std::string result = m_name;
    // Prepends each ancestor: "PlayButton" becomes "MainMenu/PlayButton", then
    // "Canvas/MainMenu/PlayButton".
    for (const GameObject* o = parentObject(); o != nullptr; o = o->parentObject())
        result = o->name() + "/" + result;
    return result;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    m_engine->RegisterComponent(*raw);
    if (m_activeInHierarchy && !m_engine->IsBuilding())
        m_engine->EnterComponent(*raw);
    return raw;
}

std::vector<GameObject*> GameObject::childObjects() const {
    std::vector<GameObject*> result;
    result.reserve(m_transform->children().size());
    for (Transform* child : m_transform->children())
        result.push_back(&child->gameObject());
    return result;
}

GameObject* GameObject::parentObject() const {
    Transform* parent = m_transform->parent();
    return parent ? &parent->gameObject() : nullptr;
}

// Keeps components awaiting destruction out of the GetComponent lookups while they still sit in
// m_components.
bool GameObject::IsDoomed(const Component& c) {
    return c.m_destroyPending;
}

int GameObject::SendMessage(std::string_view method) {
    int called = 0;
    // By index: a called method may add components.
    for (size_t i = 0; i < m_components.size(); ++i) {
        // Growth of the vector moves only the owning pointers, so `c` stays valid during the call;
        // components added meanwhile are reached too.
        Component* c = m_components[i].get();
        if (c->m_destroyPending)
            continue;
        if (m_engine->types().Call(*c, method))
            ++called;
    }
    return called;
}

}  // namespace platform
