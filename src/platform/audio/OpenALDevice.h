#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

// OpenAL Soft. Mono clips are spatialised: 3D voices at their world position (the engine's
// left-handed axes are turned into OpenAL's right-handed ones here), 2D voices placed around
// the listener by their pan.
class OpenALDevice : public AudioDevice {
public:
    ~OpenALDevice() override;
    // The default output device; nullptr with `error` when none opens.
    static std::unique_ptr<OpenALDevice> Open(std::string& error);
    // A loopback device that renders into memory with RenderSamples (tests, captures):
    // stereo float at `sampleRate` per second. nullptr with `error` when unsupported.
    static std::unique_ptr<OpenALDevice> OpenLoopback(int sampleRate, std::string& error);

    // Loopback only: renders `frames` stereo frames (left, right interleaved).
    std::vector<float> RenderSamples(int frames);

    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
    void Update(int voice, const VoiceParams& params) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetListener(Vector3 position, Vector3 forward, Vector3 up) override;
    void SetPaused(bool paused) override;
    bool silent() const override { return false; }

private:
    struct Impl;
    explicit OpenALDevice(std::unique_ptr<Impl> impl);
    unsigned int BufferFor(const std::shared_ptr<const AudioClip>& clip);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
