#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class Object;

// The life record of an object. References to an object hold its anchor, never the object:
// the anchor outlives the object and reads empty from the moment the object is destroyed.
struct ObjectAnchor {
    Object* object = nullptr;
};

// Base of everything the engine creates and destroys by handle: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }

    // Unique for the life of the process; never reused.
    uint64_t instanceId() const { return m_instanceId; }

    const std::shared_ptr<const ObjectAnchor>& anchor() const { return m_anchorView; }

protected:
    std::string m_name;

private:
    uint64_t m_instanceId;
    std::shared_ptr<ObjectAnchor> m_anchor;
    std::shared_ptr<const ObjectAnchor> m_anchorView;
};

}  // namespace platform
