#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

struct AudioClip;

// Plays clips from the clip library at its object. spatialBlend below 0.5 plays flat (panned
// by panStereo), 0.5 and above plays in 3D at the object's position, fading from minDistance
// to maxDistance. Without an Audio subsystem every call does nothing.
class AudioSource : public Behaviour {
public:
    std::string clip;  // library name
    float volume = 1;  // [Limit: 0..1]
    float pitch = 1;   // [Limit: > 0]
    bool loop = false;
    bool playOnAwake = false;
    float spatialBlend = 0;   // 0 = 2D, 1 = 3D [Limit: 0..1]
    float panStereo = 0;      // -1 left .. 1 right (2D) [Limit: -1..1]
    float minDistance = 1;    // metres [Limit: > 0]
    float maxDistance = 500;  // metres [Limit: > minDistance]
    bool mute = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays a clip over whatever this source plays, at volume * volumeScale.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    void PlayOneShotByName(std::string clipName) { PlayOneShot(clipName, 1); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<AudioSource>& t) {
        t.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("pitch", &AudioSource::pitch)
            .Field("loop", &AudioSource::loop)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Field("spatialBlend", &AudioSource::spatialBlend)
            .Field("panStereo", &AudioSource::panStereo)
            .Field("minDistance", &AudioSource::minDistance)
            .Field("maxDistance", &AudioSource::maxDistance)
            .Field("mute", &AudioSource::mute)
            .Method("Play", &AudioSource::Play)
            .Method("Stop", &AudioSource::Stop)
            .Method("PlayOneShot", &AudioSource::PlayOneShotByName);
    }

private:
    VoiceParams Params(float volumeScale) const;
    class Audio* audio() const;
    int m_voice = 0;
};

}  // namespace platform
