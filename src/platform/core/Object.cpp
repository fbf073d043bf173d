#include "platform/core/Object.h"

namespace platform {

namespace {
uint64_t NextInstanceId() {
    // Objects are created on the main thread only.
    static uint64_t next = 1;
    return next++;
}
}  // namespace

Object::Object()
    : m_instanceId(NextInstanceId()), m_anchor(std::make_shared<ObjectAnchor>(ObjectAnchor{this})) {
    m_anchorView = m_anchor;
}

Object::~Object() {
    m_anchor->object = nullptr;
}

}  // namespace platform
