/*
 * Passes the global pause to the engine's Audio subsystem; without one, setting it does nothing
 * and reading it gives false.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace platform {

void AudioListener::SetPause(Engine& engine, bool paused) {
    if (Audio* audio = engine.GetSubsystem<Audio>())
        audio->SetPaused(paused);
}

bool AudioListener::pause(const Engine& engine) {
    const Audio* audio = engine.GetSubsystem<Audio>();
    return audio != nullptr && audio->paused();
}

}  // namespace platform
