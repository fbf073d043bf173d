#pragma once

#include <map>

#include "platform/audio/AudioDevice.h"

namespace platform {

// Plays nothing, but keeps each voice "playing" for its clip's length (at its pitch) so game
// code that waits for a sound to end behaves as with a sound card.
class NullAudioDevice : public AudioDevice {
public:
    int CreateVoice() override;
    void DestroyVoice(int voice) override { m_voices.erase(voice); }
    void Play(int voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
    void Update(int voice, const VoiceParams& params) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetListener(Vector3, Vector3, Vector3) override {}
    void SetPaused(bool paused) override { m_paused = paused; }
    void Advance(float seconds) override;
    bool silent() const override { return true; }

private:
    struct Voice {
        float remaining = 0;  // seconds; < 0 for a playing loop
    };
    std::map<int, Voice> m_voices;
    int m_next = 1;
    bool m_paused = false;
};

}  // namespace platform
