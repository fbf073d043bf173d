#pragma once

#include <cstdint>
#include <filesystem>
#include <map>

namespace platform {

class Input;
class Window;

// Reads SDL's event queue once a frame (call before Engine::Step): keyboard, mouse, touch and
// gamepads go to the Input subsystem as engine key codes and pointer events (pixels, origin
// bottom-left); F11 and Alt+Enter toggle fullscreen; the cursor lock asked for through Input
// is applied to the window.
class SdlEventPump {
public:
    // `window` and `input` may be null (then their parts are skipped). Gamepad mappings are
    // loaded from `gamepadMappings` (SDL's gamecontrollerdb.txt format) when that file exists.
    SdlEventPump(Window* window, Input* input, const std::filesystem::path& gamepadMappings = {});
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Handles every pending event. Returns false once the window was closed (quit request).
    bool Pump();

    // The engine key code for an SDL keycode (0 when the key has none).
    static int EngineKeyCode(int32_t sdlKey);

private:
    void HandleKey(const void* event);
    void HandlePointer(const void* event);
    void HandleGamepad(const void* event);
    int FingerId(int64_t sdlFinger, bool release);

    Window* m_window;
    Input* m_input;
    bool m_cursorLocked = false;
    std::map<int64_t, int> m_fingers;
    std::map<int32_t, void*> m_pads;  // instance id -> SDL_GameController*
};

}  // namespace platform
