#pragma once

#include <memory>

#include "platform/math/Vector3.h"

namespace platform {

struct AudioClip;

// How a voice plays. Positions in engine world space (metres).
struct VoiceParams {
    float volume = 1;  // [Limit: >= 0]
    float pitch = 1;   // playback rate [Limit: > 0]
    bool loop = false;
    bool spatial = false;  // 3D at `position`; else 2D, panned by `pan`
    float pan = 0;         // -1 left .. 1 right (2D)
    Vector3 position;
    float minDistance = 1;    // metres of full volume (3D) [Limit: > 0]
    float maxDistance = 500;  // metres beyond which it no longer fades [Limit: > minDistance]
};

// Where voices play: OpenAL, or nothing. Voice ids are > 0.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;
    virtual void Play(int voice, std::shared_ptr<const AudioClip> clip,
                      const VoiceParams& params) = 0;
    virtual void Update(int voice, const VoiceParams& params) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // The listener's pose in engine world space.
    virtual void SetListener(Vector3 position, Vector3 forward, Vector3 up) = 0;
    // Pauses or resumes everything at once (the global pause).
    virtual void SetPaused(bool paused) = 0;
    // Lets time pass for devices that keep time themselves (the null device). Seconds.
    virtual void Advance(float /*seconds*/) {}
    virtual bool silent() const = 0;
};

}  // namespace platform
