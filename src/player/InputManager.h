#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {
class Input;
}

// The one place the player, its weapons and the HUD ask for input: every gameplay action is a
// parameterless query, a single pass-through call into the input layer. With no input layer
// every axis reads 0 and every button false.
class InputManager : public platform::Behaviour {
public:
    inline static platform::Ref<InputManager> Instance;

    std::string _Horizontal = "Horizontal";
    std::string _Vertical = "Vertical";
    std::string _MouseX = "Mouse X";
    std::string _MouseY = "Mouse Y";
    std::string _Jump = "Jump";

    int leanLeft = 113;    // Q
    int leanRight = 101;   // E
    int leftMouse = 323;   // Mouse0
    int rightMouse = 324;  // Mouse1
    int reload = 114;      // R
    int sprint = 304;      // LeftShift
    int crouch = 99;       // C
    int drop = 104;        // H
    int pickup = 102;      // F
    int escape = 27;       // Escape
    int grab = 103;        // G
    int mouseLock = 108;   // L
    int spawnKey = 107;    // K

    // The latest created instance is the one readers use.
    InputManager() { Instance = this; }

    float Horizontal() const;
    float Vertical() const;
    float MouseX() const;
    float MouseY() const;
    bool JumpDown() const;
    bool Jump() const;
    bool Sprint() const { return Held(sprint); }
    bool Sight() const { return Held(rightMouse); }
    bool Sight_Up() const { return Released(kSightUpKey); }
    bool Crouch_Down() const { return Pressed(crouch); }
    bool Crouch() const { return Held(crouch); }
    bool Crouch_Up() const { return Released(crouch); }
    bool Pickup() const { return Pressed(pickup); }
    bool Grab() const { return Pressed(grab); }
    bool Fire_Down() const { return Pressed(leftMouse); }
    bool Fire() const { return Held(leftMouse); }
    bool Tilt_Left_Down() const { return Pressed(leanLeft); }
    bool Tilt_Left() const { return Held(leanLeft); }
    bool Tilt_Left_Up() const { return Released(leanLeft); }
    bool Tilt_Right_Down() const { return Pressed(leanRight); }
    bool Tilt_Right() const { return Held(leanRight); }
    bool Tilt_Right_Up() const { return Released(leanRight); }
    bool MouseLock_down() const { return Pressed(mouseLock); }
    bool MouseLock_up() const { return Released(mouseLock); }
    bool Drop() const { return Pressed(drop); }
    bool Reload() const { return Pressed(reload); }
    bool Spawn_Key() const { return Pressed(spawnKey); }
    bool Menu() const { return Pressed(escape); }
    bool Open_Loaded() const { return Pressed(kOpenLoadedKey); }

    static void Reflect(platform::TypeBuilder<InputManager>& t);

private:
    // Fixed codes, not settings: aiming is released on Mouse1 whatever `rightMouse` is.
    static constexpr int kSightUpKey = 324;
    static constexpr int kOpenLoadedKey = 57;  // the digit 9

    platform::Input* Layer() const;
    bool Held(int key) const;
    bool Pressed(int key) const;
    bool Released(int key) const;
    float Axis(const std::string& name) const;
};
