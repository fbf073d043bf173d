#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/ComponentList.h"
#include "platform/core/Object.h"
#include "platform/core/RoutineHandle.h"

namespace platform {

class Collider;
class Collision;
class ControllerColliderHit;
class Engine;
class GameObject;
class Routine;
class Transform;

// A piece of behaviour or data attached to a game object. The engine calls the lifecycle steps
// in the order written down in Engine.h. Components that can be switched off derive from
// Behaviour; plain components (Transform, colliders' data) are always enabled and take no part
// in the frame passes: only a Behaviour has Update, LateUpdate and FixedUpdate.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    Engine& engine() const;

    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Destroy has been called on this component or its object; it goes at the end of the frame.
    bool isDoomed() const;
    virtual bool IsEnabledSelf() const { return true; }

    // Shorthands for the same calls on the game object.
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;

    // Lifecycle steps. All optional.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
    virtual void OnAnimatorMove() {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}

    // Routines owned by this component: they stop when it is disabled with its object, when its
    // object is deactivated and when it is destroyed. The routine runs at once up to its first
    // wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls the method registered under `method` for this component's type after `delay`
    // seconds of game time (0 = next frame), and then every `repeatRate` seconds when > 0.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentList;
    friend class Behaviour;
    friend class RoutineScheduler;

    GameObject* m_gameObject = nullptr;  // the owner; set by GameObject when it adds us
    std::vector<ListSlot> m_lists;       // the engine lists this component is in
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledNotified = false;  // OnEnable has run and OnDisable has not since
    bool m_destroyPending = false;
    int m_pendingInvokes = 0;         // delayed calls scheduled and not yet spent
    mutable int m_ownedRoutines = 0;  // routine slots that name this component as owner
    bool m_isBehaviour = false;
};

// The frame passes a behaviour can take part in.
enum class FramePass : uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr int kFramePassCount = 3;

// A component that can be enabled and disabled and takes part in the frame. Disabling runs
// OnDisable and stops its routines; a disabled behaviour gets no Start, Update, LateUpdate or
// FixedUpdate.
//
// A behaviour pays only for the passes it overrides: Behaviour's own Update, LateUpdate and
// FixedUpdate take it out of that pass the first time they run, for good. So an override must
// not call Behaviour::Update() (there is nothing in it to call).
class Behaviour : public Component {
public:
    Behaviour() { m_isBehaviour = true; }

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    bool IsEnabledSelf() const override { return m_enabled; }

    // Frame steps, in the order written down in Engine.h. All optional.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();

    // Whether the behaviour is still in `pass` (it overrides the step, or has not run yet).
    bool UsesPass(FramePass pass) const { return (m_unusedPasses & Bit(pass)) == 0; }

private:
    friend class Engine;
    static uint8_t Bit(FramePass pass) {
        return static_cast<uint8_t>(1u << static_cast<int>(pass));
    }
    void LeavePass(FramePass pass);

    bool m_enabled = true;
    uint8_t m_unusedPasses = 0;  // bits of FramePass found not overridden
};

}  // namespace platform

#include "platform/core/GameObject.h"

template <class T>
T* platform::Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
