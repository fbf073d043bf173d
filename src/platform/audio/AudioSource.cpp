/*
 * Plays a main clip on a voice of its own, created at the first Play and destroyed with the
 * component. One-shots go to the pooled voices in Audio instead, so they overlap the main clip and
 * are not ended by Stop. While the main voice plays, LateUpdate sends the current fields again, so
 * movement and changed settings are heard at once.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace platform {

Audio* AudioSource::audio() const {
    return engine().GetSubsystem<Audio>();
}

VoiceParams AudioSource::Params(float volumeScale) const {
    VoiceParams p;
    // Muting only silences the voice; the clip keeps running and unmuting picks it up further on.
    p.volume = mute ? 0 : volume * volumeScale;
    p.pitch = pitch;
    p.loop = loop;
    p.spatial = spatialBlend >= 0.5f;
    p.pan = panStereo;
    p.position = transform().position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    return p;
}

void AudioSource::Play() {
    Audio* a = audio();
    if (a == nullptr)
        return;
    if (m_voice == 0)
        m_voice = a->device().CreateVoice();
    a->device().Play(m_voice, a->Clip(clip), Params(1));
}

void AudioSource::Stop() {
    if (Audio* a = audio(); a != nullptr && m_voice != 0)
        a->device().Stop(m_voice);
}

bool AudioSource::isPlaying() const {
    const Audio* a = audio();
    return a != nullptr && m_voice != 0 && const_cast<Audio*>(a)->device().IsPlaying(m_voice);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    Audio* a = audio();
    if (a == nullptr)
        return;
    VoiceParams p = Params(volumeScale);
    // A looping one-shot would never end and would hold its pooled voice for good.
    p.loop = false;
    a->PlayOneShot(a->Clip(clipName), p);
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty())
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (Audio* a = audio(); a != nullptr && m_voice != 0)
        a->device().DestroyVoice(m_voice);
    // Back to 0, meaning no voice, so later calls cannot use the destroyed id.
    m_voice = 0;
}

void AudioSource::LateUpdate() {
    if (Audio* a = audio(); a != nullptr && m_voice != 0 && a->device().IsPlaying(m_voice)) {
        a->device().Update(m_voice, Params(1));
    }
}

}  // namespace platform
