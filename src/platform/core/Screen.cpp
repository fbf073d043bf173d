/*
 * Looks up the engine's screen on every call and caches nothing, so a later change is picked up.
 */
#include "platform/core/Screen.h"

#include "platform/core/Engine.h"

namespace platform {

Vector2 Screen::SizeOf(const Engine& engine) {
    if (const Screen* screen = engine.GetSubsystem<Screen>())
        return screen->screenSize();
    return {static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
}

}  // namespace platform
