/*
 * Forwards most component calls to the owning game object or to the engine, which holds the
 * routines, delayed calls and lists. Nearly everything goes through m_gameObject, so these calls
 * need an owner and cannot be made from a component's constructor. A Behaviour also tells the
 * engine two things: that its enabled flag has changed, and that it has no use for a frame pass.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const {
    return m_gameObject->transform();
}
Engine& Component::engine() const {
    return m_gameObject->engine();
}

bool Component::isActiveAndEnabled() const {
    return m_gameObject->activeInHierarchy() && IsEnabledSelf() && !m_destroyPending;
}

bool Component::isDoomed() const {
    return m_destroyPending || m_gameObject->isDestroyPending();
}

const std::string& Component::tag() const {
    return m_gameObject->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return m_gameObject->CompareTag(tag);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!m_gameObject->activeInHierarchy()) {
        engine().log().Warning("routine of '" + m_gameObject->name() +
                               "' not started: the object is inactive");
        return {};
    }
    return engine().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    engine().routines().Stop(handle);
}
void Component::StopAllCoroutines() {
    engine().routines().StopAllOwnedBy(*this);
}

void Component::Invoke(std::string_view method, float delay) {
    // A repeat of 0 makes this a single call.
    engine().ScheduleInvoke(*this, std::string(method), delay, 0);
}

void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    engine().ScheduleInvoke(*this, std::string(method), delay, repeatRate);
}

void Component::CancelInvoke() {
    engine().CancelInvokes(*this);
}
void Component::CancelInvoke(std::string_view method) {
    engine().CancelInvokes(*this, method);
}
bool Component::IsInvoking(std::string_view method) const {
    return engine().HasInvoke(*this, method);
}

// Reached only by behaviours that do not override the step.
void Behaviour::Update() {
    LeavePass(FramePass::Update);
}
void Behaviour::LateUpdate() {
    LeavePass(FramePass::LateUpdate);
}
void Behaviour::FixedUpdate() {
    LeavePass(FramePass::FixedUpdate);
}

// The bit makes UsesPass false, so JoinPasses leaves this pass out when the behaviour is enabled
// again; the engine call takes it out of the pass now.
void Behaviour::LeavePass(FramePass pass) {
    m_unusedPasses |= Bit(pass);
    engine().LeavePass(*this, pass);
}

void Behaviour::SetEnabled(bool value) {
    if (m_enabled == value)
        return;
    // The flag changes first because the engine reads IsEnabledSelf to tell entering from leaving.
    m_enabled = value;
    engine().ComponentEnabledChanged(*this);
}

}  // namespace platform
