/*
 * Looks the audio source up once in Start, so a PlaySound that comes earlier does nothing.
 */
#include "weapons/AudioHandler.h"

namespace Kestrune {

void AudioHandler::Start() {
    audioSource = GetComponent<platform::AudioSource>();
}

void AudioHandler::PlaySound(std::string audioClip) {
    if (!audioSource)
        return;
    audioSource->clip = std::move(audioClip);
    audioSource->Play();
}

}  // namespace Kestrune
