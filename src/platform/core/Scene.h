#pragma once

#include <string>
#include <vector>

namespace platform {

class Transform;

// One loaded scene: its name, its place in the build list and its root objects in order.
// Scenes are owned by the Engine.
class Scene {
public:
    Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}

    const std::string& name() const { return m_name; }
    // Index in the build list, or -1 for scenes outside it (the keep-alive scene, tests).
    int buildIndex() const { return m_buildIndex; }
    const std::vector<Transform*>& roots() const { return m_roots; }
    // Objects of a scene being built are not updated, found or woken until it is activated.
    bool isLoaded() const { return m_loaded; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    std::string m_name;
    int m_buildIndex;
    std::vector<Transform*> m_roots;
    bool m_loaded = false;
};

}  // namespace platform
