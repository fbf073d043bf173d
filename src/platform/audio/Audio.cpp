/*
 * Chooses the output device, resolves clip names and shares a pool of voices among one-shot
 * sounds. Opening a device goes from the headless check through a probe of the system to OpenAL,
 * and each failure ends in the null device, so m_device is never null. One-shot voices are made on
 * demand, reused once they fall silent and destroyed with the service. Each frame end lets device
 * time pass and then places the listener.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenALDevice.h"
#include "platform/core/Engine.h"

namespace platform {

Audio::Audio(Engine& engine, std::unique_ptr<AudioDevice> device)
    : m_engine(engine),
      m_device(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {}

Audio::~Audio() {
    // The body runs before the members are destroyed, so the device still exists to take its
    // voices back.
    for (int v : m_oneShots)
        m_device->DestroyVoice(v);
}

namespace {

// Whether OpenAL has anything to try: a sound card, a sound server, or drivers chosen by the
// user. Without any, its ALSA back end would print a screen of errors before giving up.
bool MayHaveSoundOutput() {
    if (const char* drivers = std::getenv("ALSOFT_DRIVERS"); drivers != nullptr && *drivers != '\0')
        return true;
    if (const char* server = std::getenv("PULSE_SERVER"); server != nullptr && *server != '\0')
        return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && *runtime != '\0') {
        // With an error code, exists reports an unreadable path as false instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::path(runtime) / "pulse" / "native", ec))
            return true;
        if (std::filesystem::exists(std::filesystem::path(runtime) / "pipewire-0", ec))
            return true;
    }
    std::ifstream cards("/proc/asound/cards");
    std::string line;
    if (!cards || !std::getline(cards, line))
        return false;
    // Without cards the kernel lists "--- no soundcards ---" as the first line, so that line is
    // enough to decide.
    return line.find("no soundcards") == std::string::npos;
}

}  // namespace

std::unique_ptr<AudioDevice> Audio::OpenDevice(Engine& engine, bool headless) {
    if (headless) {
        engine.log().Info("Audio: headless, sound is off");
        return std::make_unique<NullAudioDevice>();
    }
    if (!MayHaveSoundOutput()) {
        engine.log().Info("Audio: no sound card or sound server found; sound is off");
        return std::make_unique<NullAudioDevice>();
    }
    std::string error;
    if (auto device = OpenALDevice::Open(error))
        return device;
    engine.log().Info("Audio: " + error + "; sound is off");
    return std::make_unique<NullAudioDevice>();
}

std::shared_ptr<const AudioClip> Audio::Clip(std::string_view name) {
    if (auto clip = m_library.Get(name))
        return clip;
    if (std::find(m_warned.begin(), m_warned.end(), name) == m_warned.end()) {
        m_warned.emplace_back(name);
        m_engine.log().Warning("Audio: unknown clip \"" + std::string(name) + "\"");
    }
    return nullptr;
}

void Audio::PlayOneShot(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    if (!clip)
        return;
    int voice = 0;
    // Voice ids start above 0, so 0 can mean that no idle voice was found.
    for (int v : m_oneShots) {
        if (!m_device->IsPlaying(v)) {
            voice = v;
            break;
        }
    }
    if (voice == 0) {
        // With 32 voices all playing, a 33rd sound is skipped; the pool never grows further and
        // never cuts off a sound already playing.
        if (m_oneShots.size() >= 32)
            return;  // a burst of sounds: drop the excess
        voice = m_device->CreateVoice();
        m_oneShots.push_back(voice);
    }
    m_device->Play(voice, std::move(clip), params);
}

void Audio::SetPaused(bool paused) {
    m_paused = paused;
    m_device->SetPaused(paused);
}

void Audio::OnFrameEnd() {
    // Unscaled time is used because sounds run in real time, whatever the game's time scale.
    m_device->Advance(m_engine.time().unscaledDeltaTime);
    // With no active listener the device keeps the last pose it was given.
    if (const AudioListener* l = m_engine.Active<AudioListener>().first()) {
        const Transform& t = l->transform();
        m_device->SetListener(t.position(), t.forward(), t.up());
    }
}

}  // namespace platform
