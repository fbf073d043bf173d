/*
 * Answers the gameplay queries by passing the configured axis names, button name and key codes to
 * the engine's input subsystem. Each query goes through Layer and tests its result first, so a
 * missing subsystem reads as no input. Nothing is stored between calls.
 */
#include "player/InputManager.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

// Looked up on every call instead of cached, so an input layer added or removed later is noticed.
// May return null.
platform::Input* InputManager::Layer() const {
    return engine().GetSubsystem<platform::Input>();
}

// True for as long as the key is down, unlike Pressed and Released, which report the change.
bool InputManager::Held(int key) const {
    platform::Input* input = Layer();
    return input != nullptr && input->GetKey(key);
}

bool InputManager::Pressed(int key) const {
    platform::Input* input = Layer();
    return input != nullptr && input->GetKeyDown(key);
}

bool InputManager::Released(int key) const {
    platform::Input* input = Layer();
    return input != nullptr && input->GetKeyUp(key);
}

// The name comes from a field, so a different axis can be bound without touching the callers.
float InputManager::Axis(const std::string& name) const {
    platform::Input* input = Layer();
    return input != nullptr ? input->GetAxis(name) : 0.0f;
}

float InputManager::Horizontal() const {
    return Axis(_Horizontal);
}
float InputManager::Vertical() const {
    return Axis(_Vertical);
}
float InputManager::MouseX() const {
    return Axis(_MouseX);
}
float InputManager::MouseY() const {
    return Axis(_MouseY);
}

// Asks by button name, not key code. The press shows only briefly, so FPController polls this in
// Update and keeps the result in m_Jump for its physics step.
bool InputManager::JumpDown() const {
    platform::Input* input = Layer();
    return input != nullptr && input->GetButtonDown(_Jump);
}

bool InputManager::Jump() const {
    platform::Input* input = Layer();
    return input != nullptr && input->GetButton(_Jump);
}

// Makes the bindings configurable by name. The two fixed key constants are not listed, so data
// cannot change them.
void InputManager::Reflect(platform::TypeBuilder<InputManager>& t) {
    t.Field("_Horizontal", &InputManager::_Horizontal)
        .Field("_Vertical", &InputManager::_Vertical)
        .Field("_MouseX", &InputManager::_MouseX)
        .Field("_MouseY", &InputManager::_MouseY)
        .Field("_Jump", &InputManager::_Jump)
        .Field("leanLeft", &InputManager::leanLeft)
        .Field("leanRight", &InputManager::leanRight)
        .Field("leftMouse", &InputManager::leftMouse)
        .Field("rightMouse", &InputManager::rightMouse)
        .Field("reload", &InputManager::reload)
        .Field("sprint", &InputManager::sprint)
        .Field("crouch", &InputManager::crouch)
        .Field("drop", &InputManager::drop)
        .Field("pickup", &InputManager::pickup)
        .Field("escape", &InputManager::escape)
        .Field("grab", &InputManager::grab)
        .Field("mouseLock", &InputManager::mouseLock)
        .Field("spawnKey", &InputManager::spawnKey);
}
