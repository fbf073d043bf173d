#pragma once

#include "platform/math/Vector2.h"

namespace platform {

class Engine;

// What the engine draws into, as the layers below the renderer see it: UI layout, pointer hit
// tests and on-screen controls need its size but must not depend on rendering. The renderer
// is the engine's screen; an engine without one lays out for 1280x720.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    virtual ~Screen() = default;
    // Output size in pixels.
    virtual Vector2 screenSize() const = 0;

    // The size of the engine's screen (the first subsystem that is one), else the default.
    static Vector2 SizeOf(const Engine& engine);
};

}  // namespace platform
