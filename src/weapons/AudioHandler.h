#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"

namespace Kestrune {

// Plays a clip on the object's own audio source when asked by name: animation events and
// control handlers in scene data call PlaySound("clip"). Playing replaces whatever the source
// was playing; without an audio source nothing happens.
class AudioHandler : public platform::Behaviour {
public:
    void Start() override;
    virtual void PlaySound(std::string audioClip);

    static void Reflect(platform::TypeBuilder<AudioHandler>& t) {
        t.Method("PlaySound", &AudioHandler::PlaySound);
    }

private:
    platform::Ref<platform::AudioSource> audioSource;
};

}  // namespace Kestrune
