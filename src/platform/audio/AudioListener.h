#pragma once

#include "platform/core/Component.h"

namespace platform {

class Engine;

// Where the player hears from (put it on the active camera). The first enabled one counts.
class AudioListener : public Behaviour {
public:
    // The global pause: stops every sound where it is, or resumes them all.
    static void SetPause(Engine& engine, bool paused);
    static bool pause(const Engine& engine);
};

}  // namespace platform
