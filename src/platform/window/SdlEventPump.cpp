/*
 * Translates SDL events into calls on Input and Window. Pump drains the queue and sorts each event
 * to the key, pointer or gamepad handler, then passes a changed cursor lock on to the window. Two
 * maps last between frames: the small ids given to fingers that are down, and the gamepads that
 * are open. Positions are flipped on the way, as SDL counts y downward and Input upward.
 */
#include "platform/window/SdlEventPump.h"

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/window/Window.h"

namespace platform {

SdlEventPump::SdlEventPump(Window* window, Input* input, const std::filesystem::path& mappings)
    : m_window(window), m_input(input) {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    if (!mappings.empty() && std::filesystem::exists(mappings)) {
        SDL_GameControllerAddMappingsFromFile(mappings.string().c_str());
    }
}

SdlEventPump::~SdlEventPump() {
    // The pads are closed while the controller subsystem that owns them is still running.
    for (auto& [id, pad] : m_pads)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL keycodes below 128 are ASCII and pass through, with capitals folded to lower case: 'A' (65)
// becomes 97. The ranges and the switch cover the rest.
int SdlEventPump::EngineKeyCode(int32_t k) {
    if (k > 0 && k < 128)
        return (k >= 'A' && k <= 'Z') ? k + 32 : k;
    // Relies on F1 to F12 being consecutive in both numberings: F5 is 4 past SDLK_F1, so it
    // becomes KeyCode::F1 + 4.
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return KeyCode::F1 + (k - SDLK_F1);
    // SDL places keypad 0 after 9, so only 1 to 9 fit this offset and 0 has its own case below.
    // Keypad 3 gives Keypad0 + 1 + 2.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return KeyCode::Keypad0 + 1 + (k - SDLK_KP_1);
    switch (k) {
        case SDLK_AC_BACK:  // the Android back key reads as Escape, as phone engines map it
            return KeyCode::Escape;
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            // HandleKey drops a key with code 0.
            return 0;
    }
}

// A close request does not end the loop: the rest of the queue is still handled, and false is
// returned afterwards.
bool SdlEventPump::Pump() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    open = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                HandleKey(&e);
                break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL:
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                HandlePointer(&e);
                break;
            default:
                // Takes every type not listed above; HandleGamepad ignores those it does not know.
                HandleGamepad(&e);
                break;
        }
    }
    // Compared with the last state applied, so the window is called only when the lock changes,
    // not each frame.
    if (m_window != nullptr && m_input != nullptr && m_input->cursorLocked() != m_cursorLocked) {
        m_cursorLocked = m_input->cursorLocked();
        m_window->SetCursorLocked(m_cursorLocked);
    }
    return open;
}

// The handlers take the event as void*, which lets the header do without SDL.h.
void SdlEventPump::HandleKey(const void* event) {
    const auto& k = static_cast<const SDL_Event*>(event)->key;
    // SDL repeats the key-down of a held key; dropping the repeats leaves one press and one
    // release.
    if (k.repeat != 0)
        return;
    const bool down = k.type == SDL_KEYDOWN;
    // The press that toggles fullscreen is not queued. Without a window these keys reach Input
    // like others.
    if (down && m_window != nullptr &&
        (k.keysym.sym == SDLK_F11 ||
         (k.keysym.sym == SDLK_RETURN && (k.keysym.mod & KMOD_ALT) != 0))) {
        m_window->ToggleFullscreen();
        return;
    }
    const int code = EngineKeyCode(k.keysym.sym);
    if (code != 0 && m_input != nullptr)
        m_input->QueueKey(code, down);
}

// Gives a finger the smallest positive id not in use and keeps it until release. With fingers 1
// and 2 down, lifting the first frees 1, and the next finger to land gets it.
int SdlEventPump::FingerId(int64_t sdlFinger, bool release) {
    auto it = m_fingers.find(sdlFinger);
    int id = 0;
    if (it == m_fingers.end()) {
        id = 1;
        // Each pass compares one candidate with every id in use and moves to the next if it is
        // taken.
        for (bool taken = true; taken;) {
            taken = false;
            for (const auto& [f, used] : m_fingers)
                taken = taken || used == id;
            if (taken)
                ++id;
        }
        m_fingers[sdlFinger] = id;
    } else {
        id = it->second;
    }
    // Erased only after the lookup, so the release event still carries the finger's id.
    if (release)
        m_fingers.erase(sdlFinger);
    return id;
}

void SdlEventPump::HandlePointer(const void* event) {
    if (m_input == nullptr)
        return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(event);
    // Without a window, positions are worked out as for a 1280x720 surface at scale 1.
    const float scale = m_window != nullptr ? m_window->pixelScale() : 1.0f;
    const float height =
        m_window != nullptr ? static_cast<float>(m_window->drawableHeight()) : 720.0f;
    const float width =
        m_window != nullptr ? static_cast<float>(m_window->drawableWidth()) : 1280.0f;
    // Mouse positions come in window points with y downward. At scale 2 and a height of 1440,
    // (100, 50) becomes (200, 1340).
    auto toPixels = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * scale, height - static_cast<float>(y) * scale};
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                return;  // touches arrive as fingers
            // The relative motion is a difference, so its y only changes sign and the height plays
            // no part.
            m_input->QueueMouseMotion(toPixels(e.motion.x, e.motion.y),
                                      {static_cast<float>(e.motion.xrel) * scale,
                                       -static_cast<float>(e.motion.yrel) * scale});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID)
                return;
            // Left is 0 and right is 1; every other button, side buttons included, becomes 2.
            const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                               : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                     : 2;
            m_input->QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                                      toPixels(e.button.x, e.button.y));
            break;
        }
        case SDL_MOUSEWHEEL:
            m_input->QueueScroll(static_cast<float>(e.wheel.y));
            break;
        default: {
            const bool up = e.type == SDL_FINGERUP;
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : up                     ? PointerPhase::Up
                                                                : PointerPhase::Move;
            // Finger positions are fractions of the window, so they are multiplied by the drawable
            // size and need no pixel scale: (0.25, 0.25) on 1280x720 gives (320, 540).
            const Vector2 p{e.tfinger.x * width, (1 - e.tfinger.y) * height};
            m_input->QueueTouch(FingerId(e.tfinger.fingerId, up), p, phase);
            break;
        }
    }
}

void SdlEventPump::HandleGamepad(const void* event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(event);
    // SDL also sends this event for pads already plugged in at start, so this is the only place
    // that opens them. Here `which` is a device index, whereas the removal event carries the
    // instance id; hence the map is keyed by instance id.
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            m_pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        }
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (auto it = m_pads.find(e.cdevice.which); it != m_pads.end()) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
            m_pads.erase(it);
        }
    } else if (m_input != nullptr && e.type == SDL_CONTROLLERAXISMOTION) {
        const float v = static_cast<float>(e.caxis.value) / 32767.0f;
        // SDL's stick y grows downward; the sign is turned so that up is positive. Triggers and x
        // axes keep theirs.
        const bool yAxis =
            e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY;
        m_input->SetGamepadAxis(e.caxis.axis, yAxis ? -v : v);
    } else if (m_input != nullptr &&
               (e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONUP)) {
        // Pad buttons share the key queue: button 3 arrives as JoystickButton0 + 3.
        m_input->QueueKey(KeyCode::JoystickButton0 + e.cbutton.button,
                          e.type == SDL_CONTROLLERBUTTONDOWN);
    }
}

}  // namespace platform
