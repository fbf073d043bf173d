#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Subsystem.h"

namespace platform {

class Engine;

// The audio service: the output device (OpenAL, or silent null audio when headless or when no
// device opens — said once in the log), the clip library, the global pause, and one-shot
// voices. Each frame end it moves the device's listener to the enabled AudioListener.
class Audio : public Subsystem {
public:
    // Takes `device`; nullptr means silent null audio.
    Audio(Engine& engine, std::unique_ptr<AudioDevice> device);
    ~Audio() override;
    // Opens the default device unless `headless`; falls back to null audio with one log line.
    static std::unique_ptr<AudioDevice> OpenDevice(Engine& engine, bool headless);

    AudioDevice& device() { return *m_device; }
    // A clip by library name; nullptr (and a warning, once per name) when unknown.
    std::shared_ptr<const AudioClip> Clip(std::string_view name);

    // Plays a clip once on a pooled voice. [Limit: volume >= 0]
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);

    void SetPaused(bool paused);
    bool paused() const { return m_paused; }

    void OnFrameEnd() override;

private:
    Engine& m_engine;
    std::unique_ptr<AudioDevice> m_device;
    AudioClipLibrary m_library;
    std::vector<int> m_oneShots;
    std::vector<std::string> m_warned;
    bool m_paused = false;
};

}  // namespace platform
