/*
 * Plays voices through OpenAL, either on the default device or on a loopback device that renders
 * into memory. Both ways of opening fill an Impl and hand it over only once its context works;
 * otherwise its destructor releases what was opened. Play uploads a clip the first time it is
 * used, attaches it to the voice's source, applies the parameters and starts it. Positions and
 * directions change the sign of z on the way, because OpenAL is right-handed and looks along -z.
 */
#include "platform/audio/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace platform {

struct OpenALDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool paused = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    LPALCDEVICEPAUSESOFT pause = nullptr;
    LPALCDEVICERESUMESOFT resume = nullptr;
    // Keyed by the clip's address. The shared pointer kept beside each buffer holds the clip
    // alive, so its address cannot pass to another clip and match the wrong sound.
    std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, ALuint>> buffers;
    std::map<int, ALuint> sources;
    int next = 1;

    bool MakeContext(const ALCint* attributes, std::string& error) {
        context = alcCreateContext(device, attributes);
        // The al calls act on the current context, so it must be current before sources or buffers
        // are made.
        if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
            error = "cannot create an OpenAL context";
            return false;
        }
        // Gain falls as reference distance over distance, and the distance is clamped to the
        // voice's range: with a minDistance of 1, a sound 4 m away plays at a quarter of its
        // volume.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        // Pausing a whole device is an extension. Without it both pointers stay null and SetPaused
        // works voice by voice.
        if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device") == ALC_TRUE) {
            pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
                alcGetProcAddress(device, "alcDevicePauseSOFT"));
            resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(
                alcGetProcAddress(device, "alcDeviceResumeSOFT"));
        }
        return true;
    }

    ~Impl() {
        // The order matters: a buffer still attached to a source cannot be deleted, both need the
        // context to be current, and the context has to go before its device is closed.
        for (auto& [id, s] : sources)
            alDeleteSources(1, &s);
        for (auto& [clip, b] : buffers)
            alDeleteBuffers(1, &b.second);
        if (context != nullptr) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr)
            alcCloseDevice(device);
    }
};

OpenALDevice::OpenALDevice(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
OpenALDevice::~OpenALDevice() = default;

std::unique_ptr<OpenALDevice> OpenALDevice::Open(std::string& error) {
    auto impl = std::make_unique<Impl>();
    // A null name asks for the system's default device.
    impl->device = alcOpenDevice(nullptr);
    if (impl->device == nullptr) {
        error = "no audio device could be opened";
        return nullptr;
    }
    // Returning here drops the Impl, which closes the device.
    if (!impl->MakeContext(nullptr, error))
        return nullptr;
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(std::move(impl)));
}

std::unique_ptr<OpenALDevice> OpenALDevice::OpenLoopback(int sampleRate, std::string& error) {
    // Asked with a null device, because the answer is needed before one can be opened.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        error = "OpenAL has no loopback device";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->loopback = true;
    impl->device = open(nullptr);
    if (impl->device == nullptr) {
        error = "cannot open the OpenAL loopback device";
        return nullptr;
    }
    impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(impl->device, "alcRenderSamplesSOFT"));
    // Pairs of key and value, ended by 0. Stereo float has to match the two floats per frame that
    // RenderSamples sets aside. HRTF is off, so no head filtering alters the rendered output.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!impl->MakeContext(attributes, error))
        return nullptr;
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(std::move(impl)));
}

std::vector<float> OpenALDevice::RenderSamples(int frames) {
    // Each frame is a left and a right sample, so 512 frames give 1024 floats. A device that is
    // not a loopback returns silence, and a count of zero or less returns an empty vector.
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (m_impl->renderSamples != nullptr && frames > 0)
        m_impl->renderSamples(m_impl->device, out.data(), frames);
    return out;
}

unsigned int OpenALDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = m_impl->buffers.find(clip.get());
    if (it != m_impl->buffers.end())
        return it->second.second;
    std::vector<int16_t> pcm(clip->samples.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        // Clamping comes before the conversion because 1.5 would scale to about 49150, beyond the
        // 32767 a 16-bit sample can hold.
        pcm[i] =
            static_cast<int16_t>(std::lround(std::clamp(clip->samples[i], -1.0f, 1.0f) * 32767));
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // Mono is required for placement: OpenAL does not position stereo buffers, and panning below
    // also works through position.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate);
    m_impl->buffers[clip.get()] = {clip, buffer};
    return buffer;
}

int OpenALDevice::CreateVoice() {
    ALuint source = 0;
    alGenSources(1, &source);
    // Ids come from a counter of their own and are never reused, so an old id finds nothing
    // instead of another voice; 0 is never given out.
    const int id = m_impl->next++;
    m_impl->sources[id] = source;
    return id;
}

void OpenALDevice::DestroyVoice(int voice) {
    auto it = m_impl->sources.find(voice);
    if (it == m_impl->sources.end())
        return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    m_impl->sources.erase(it);
}

// Sets each property that matters in the chosen mode, because one voice may play flat and later in
// 3D. Called by Play before starting and by sources while they sound.
void OpenALDevice::Update(int voice, const VoiceParams& p) {
    auto it = m_impl->sources.find(voice);
    if (it == m_impl->sources.end())
        return;
    const ALuint s = it->second;
    alSourcef(s, AL_GAIN, std::max(p.volume, 0.0f));
    alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.01f, 10.0f));
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    if (p.spatial) {
        alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
        alSourcef(s, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.01f));
        // Keeps the far limit above the near one even when the two were given in the wrong order.
        alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance + 0.01f));
        alSourcef(s, AL_ROLLOFF_FACTOR, 1);
    } else {
        const float pan = std::clamp(p.pan, -1.0f, 1.0f);
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        // Places the sound on a half circle of radius 1 ahead of the listener: a pan of 0.6 gives
        // x 0.6 and z -0.8. The relative position makes it follow the listener, and a rolloff of 0
        // takes distance out of the volume.
        alSource3f(s, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
        alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    }
}

void OpenALDevice::Play(int voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& p) {
    auto it = m_impl->sources.find(voice);
    if (it == m_impl->sources.end() || !clip || clip->samples.empty())
        return;
    const ALuint s = it->second;
    // OpenAL refuses to change the buffer of a playing or paused source, so it is stopped first.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    // Applied before the start, so the first samples already have the right volume and place.
    Update(voice, p);
    alSourcePlay(s);
}

void OpenALDevice::Stop(int voice) {
    if (auto it = m_impl->sources.find(voice); it != m_impl->sources.end())
        alSourceStop(it->second);
}

bool OpenALDevice::IsPlaying(int voice) const {
    auto it = m_impl->sources.find(voice);
    if (it == m_impl->sources.end())
        return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    // A paused voice counts as playing, so a pause neither frees pooled voices nor looks like the
    // end of a sound.
    return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenALDevice::SetListener(Vector3 pos, Vector3 fwd, Vector3 up) {
    alListener3f(AL_POSITION, pos.x, pos.y, -pos.z);
    // OpenAL expects the forward vector followed by the up vector in one array.
    const ALfloat orientation[6] = {fwd.x, fwd.y, -fwd.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALDevice::SetPaused(bool paused) {
    if (paused == m_impl->paused)
        return;
    m_impl->paused = paused;
    // Pausing the device freezes its mixing as a whole and leaves the state of each source
    // unchanged.
    if (m_impl->pause != nullptr && m_impl->resume != nullptr && !m_impl->loopback) {
        paused ? m_impl->pause(m_impl->device) : m_impl->resume(m_impl->device);
        return;
    }
    // Loopback devices have no clock to stop: pause the voices instead.
    for (auto& [id, s] : m_impl->sources) {
        ALint state = AL_STOPPED;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        // Only voices in the matching state are touched, so resuming does not restart sounds that
        // had already ended.
        if (paused && state == AL_PLAYING)
            alSourcePause(s);
        if (!paused && state == AL_PAUSED)
            alSourcePlay(s);
    }
}

}  // namespace platform
