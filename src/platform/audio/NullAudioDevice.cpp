/*
 * Stands in for a sound card by counting down the seconds each voice has left. A positive count is
 * a sound in progress, 0 a stopped voice and a negative one an endless loop; Play sets it and
 * Advance lowers it.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace platform {

int NullAudioDevice::CreateVoice() {
    m_voices[m_next] = {};
    return m_next++;
}

void NullAudioDevice::Play(int voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& p) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end() || !clip)
        return;
    // A 2 s clip at pitch 2 lasts 1 s. The floor of 0.01 prevents division by zero.
    it->second.remaining = p.loop ? -1 : clip->length() / std::max(p.pitch, 0.01f);
}

void NullAudioDevice::Update(int voice, const VoiceParams& p) {
    auto it = m_voices.find(voice);
    // Switching looping off ends the voice at once, since no position within the loop is kept.
    if (it != m_voices.end() && !p.loop && it->second.remaining < 0)
        it->second.remaining = 0;
}

void NullAudioDevice::Stop(int voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end())
        it->second.remaining = 0;
}

bool NullAudioDevice::IsPlaying(int voice) const {
    auto it = m_voices.find(voice);
    return it != m_voices.end() && it->second.remaining != 0;
}

void NullAudioDevice::Advance(float seconds) {
    if (m_paused)
        return;
    for (auto& [id, v] : m_voices) {
        // Stopping at 0 matters, because a count below it would read as a loop.
        if (v.remaining > 0)
            v.remaining = std::max(0.0f, v.remaining - seconds);
    }
}

}  // namespace platform
