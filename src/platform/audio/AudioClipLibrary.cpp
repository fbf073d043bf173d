/*
 * Builds sounds from filtered noise and sine sweeps, and keeps each one after its first use. A
 * table maps every name to a function that starts from a silent buffer and adds layers to it.
 * Layers may add up to more than 1, so Synthesise clamps the finished samples. Get goes through
 * Synthesise only when the cache has no entry, and Names reads the same table, so a new entry
 * appears in both.
 */
#include "platform/audio/AudioClipLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace platform {

namespace {

constexpr float kTau = 6.2831853f;
// Buffer sizes, oscillator steps and the clip's sampleRate all rest on this value; if they
// differed, pitch and length would shift.
constexpr int kRate = 44100;

// A small deterministic noise source, so every run sounds (and tests) the same.
struct Noise {
    uint32_t state = 22222;
    float Next() {
        // The unsigned product wraps modulo 2^32, which is well defined and part of the generator.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits, 0 to 16777215, are divided by 2^23 and shifted down, giving -1 up to
        // just under 1. A float holds 24 bits exactly, so nothing is rounded up to 1.
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

std::vector<float> Blank(float seconds) {
    // The sample count is truncated: 0.25 s gives 11025 samples.
    return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f);
}

// Noise through a one-pole low-pass (brightness 0..1) with an exponential decay.
void AddNoiseBurst(std::vector<float>& s, float start, float length, float gain, float decay,
                   float brightness, uint32_t seed) {
    Noise n{seed};
    float lp = 0;
    const size_t from = static_cast<size_t>(start * kRate);
    // Whatever would run past the buffer is cut off, so a layer never lengthens the sound.
    for (size_t i = 0; i < static_cast<size_t>(length * kRate) && from + i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The filter moves the given fraction of the way to each new noise value. At 1 the noise
        // passes unchanged; at 0.08 fast changes are mostly lost, which makes it duller and also
        // quieter.
        lp += brightness * (n.Next() - lp);
        // Adding rather than assigning lets layers overlap. A decay of 40 brings the level to
        // about 37% after 1/40 s, or 0.025 s.
        s[from + i] += lp * gain * std::exp(-t * decay);
    }
}

// A sine sweeping from f0 to f1 Hz with an exponential decay.
void AddTone(std::vector<float>& s, float start, float length, float f0, float f1, float gain,
             float decay) {
    float phase = 0;
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < n && from + i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The phase is summed step by step because the frequency changes. Taking the sine of
        // frequency times time would make the sweep run twice as far as f1 asks.
        phase += kTau * (f0 + (f1 - f0) * t / length) / kRate;
        s[from + i] += std::sin(phase) * gain * std::exp(-t * decay);
    }
}

std::vector<float> Gunshot(float body, float brightness, float tail, uint32_t seed) {
    std::vector<float> s = Blank(tail + 0.05f);
    // A decay of 6 / tail brings the noise down to e^-6, about 0.25%, at the end of any tail
    // length, so long and short shots both end without a click. The buffer's extra 0.05 s stays
    // silent.
    AddNoiseBurst(s, 0, tail, 0.9f, 6 / tail, brightness, seed);
    // The tone drops one octave in 0.12 s: a body of 160 sweeps from 320 to 160 Hz.
    AddTone(s, 0, 0.12f, body * 2, body, 0.6f, 30);
    return s;
}

std::vector<float> Footstep(float brightness, float tone, float decay, uint32_t seed) {
    std::vector<float> s = Blank(0.18f);
    AddNoiseBurst(s, 0, 0.18f, 0.6f, decay, brightness, seed);
    // A tone of 0 means a surface without a pitch of its own, leaving only the noise.
    if (tone > 0)
        AddTone(s, 0, 0.1f, tone, tone * 0.8f, 0.25f, 40);
    return s;
}

// A bullet striking a surface: a sharp crack, then the surface's own ring (metal) or thud.
std::vector<float> Impact(float brightness, float ring, float decay, uint32_t seed) {
    std::vector<float> s = Blank(0.2f);
    AddNoiseBurst(s, 0, 0.2f, 0.8f, decay, brightness, seed);
    if (ring > 0)
        AddTone(s, 0, 0.2f, ring, ring * 0.9f, 0.35f, 18);
    return s;
}

std::vector<float> Music() {
    // Four bars of a minor arpeggio over a bass pulse, 100 bpm; loops seamlessly.
    const float beat = 0.6f;
    // Four bars of four beats at 0.6 s each make 9.6 s.
    std::vector<float> s = Blank(beat * 16);
    const float bass[4] = {55.0f, 43.65f, 49.0f, 41.2f};
    const float arp[4][3] = {{220, 261.6f, 329.6f},
                             {174.6f, 220, 261.6f},
                             {196, 246.9f, 293.7f},
                             {164.8f, 207.7f, 246.9f}};
    for (int bar = 0; bar < 4; ++bar) {
        for (int b = 0; b < 4; ++b) {
            const float t = (static_cast<float>(bar * 4 + b)) * beat;
            AddTone(s, t, beat, bass[bar], bass[bar], 0.3f, 3);
            for (int k = 0; k < 2; ++k) {
                // Each beat holds two half-beat notes, and the index wraps within the bar's three:
                // beats 0 to 3 play notes 0 1, 1 2, 2 0 and 0 1.
                AddTone(s, t + static_cast<float>(k) * beat / 2, beat / 2, arp[bar][(b + k) % 3],
                        arp[bar][(b + k) % 3], 0.15f, 6);
            }
        }
    }
    return s;
}

using Maker = std::function<std::vector<float>()>;

// The table is built on the first call and holds functions, not samples, so nothing is synthesised
// until a name is asked for. The transparent std::less<> lets a string_view be looked up without
// making a string.
const std::map<std::string, Maker, std::less<>>& Makers() {
    static const std::map<std::string, Maker, std::less<>> makers = {
        {"click",
         [] {
             auto s = Blank(0.03f);
             AddTone(s, 0, 0.03f, 2000, 1500, 0.5f, 150);
             return s;
         }},
        {"typing",
         [] {
             auto s = Blank(0.04f);
             AddNoiseBurst(s, 0, 0.04f, 0.5f, 120, 0.7f, 5);
             return s;
         }},
        {"empty",
         [] {
             auto s = Blank(0.06f);
             AddTone(s, 0, 0.06f, 3200, 2800, 0.4f, 80);
             AddNoiseBurst(s, 0, 0.02f, 0.3f, 200, 0.9f, 6);
             return s;
         }},
        {"reload",
         [] {
             // Three separate events: a noise at 0 s, a falling tone at 0.35 s, then noise and
             // tone nearly together at 0.6 s. The last ends at 0.7 s, and the rest is silence.
             auto s = Blank(0.9f);
             AddNoiseBurst(s, 0.0f, 0.08f, 0.5f, 60, 0.6f, 7);
             AddTone(s, 0.35f, 0.05f, 1800, 1200, 0.4f, 90);
             AddNoiseBurst(s, 0.6f, 0.1f, 0.6f, 50, 0.8f, 8);
             AddTone(s, 0.62f, 0.06f, 900, 700, 0.5f, 70);
             return s;
         }},
        {"jump",
         [] {
             auto s = Blank(0.2f);
             AddNoiseBurst(s, 0, 0.2f, 0.4f, 20, 0.2f, 9);
             return s;
         }},
        {"land",
         [] {
             auto s = Blank(0.25f);
             AddNoiseBurst(s, 0, 0.25f, 0.8f, 25, 0.15f, 10);
             AddTone(s, 0, 0.15f, 90, 50, 0.5f, 25);
             return s;
         }},
        {"swim",
         [] {
             auto s = Blank(0.5f);
             AddNoiseBurst(s, 0, 0.5f, 0.4f, 5, 0.08f, 11);
             return s;
         }},
        {"splash",
         [] {
             auto s = Blank(0.8f);
             AddNoiseBurst(s, 0, 0.8f, 0.8f, 5, 0.35f, 12);
             return s;
         }},
        {"explosion",
         [] {
             auto s = Blank(2.0f);
             // The noise outlasts the low tone, which stops at 0.8 s when its decay has already
             // brought it down to about 4% of its start.
             AddNoiseBurst(s, 0, 2.0f, 1.0f, 2.5f, 0.08f, 13);
             AddTone(s, 0, 0.8f, 70, 30, 0.7f, 4);
             return s;
         }},
        {"hit",
         [] {
             auto s = Blank(0.12f);
             AddNoiseBurst(s, 0, 0.12f, 0.7f, 40, 0.3f, 14);
             AddTone(s, 0, 0.1f, 160, 90, 0.4f, 30);
             return s;
         }},
        {"coin",
         [] {
             auto s = Blank(0.35f);
             AddTone(s, 0, 0.08f, 988, 988, 0.4f, 5);
             // The second tone starts where the first stops and fills the buffer exactly: 0.08 +
             // 0.27 = 0.35 s.
             AddTone(s, 0.08f, 0.27f, 1319, 1319, 0.4f, 10);
             return s;
         }},
        {"music", Music},
        {"shot_pistol", [] { return Gunshot(160, 0.55f, 0.25f, 20); }},
        {"shot_rifle", [] { return Gunshot(120, 0.7f, 0.35f, 21); }},
        {"shot_smg", [] { return Gunshot(180, 0.75f, 0.18f, 22); }},
        {"shot_sniper", [] { return Gunshot(80, 0.8f, 0.9f, 23); }},
        {"shot_shotgun", [] { return Gunshot(70, 0.4f, 0.6f, 24); }},
        {"shot_lmg", [] { return Gunshot(95, 0.8f, 0.3f, 25); }},
        {"impact_concrete", [] { return Impact(0.7f, 0, 40, 40); }},
        {"impact_metal", [] { return Impact(0.85f, 1400, 30, 41); }},
        {"impact_wood", [] { return Impact(0.35f, 210, 45, 42); }},
        {"impact_dirt", [] { return Impact(0.2f, 0, 50, 43); }},
        {"impact_flesh", [] { return Impact(0.12f, 110, 60, 44); }},
        {"step_concrete", [] { return Footstep(0.5f, 0, 45, 30); }},
        {"step_dirt", [] { return Footstep(0.2f, 0, 35, 31); }},
        {"step_grass", [] { return Footstep(0.35f, 0, 25, 32); }},
        {"step_metal", [] { return Footstep(0.6f, 620, 30, 33); }},
        {"step_wood", [] { return Footstep(0.3f, 240, 40, 34); }},
        {"step_water",
         [] {
             // A decay of 12 still leaves about 12% of the level after 0.18 s, so this step
             // lingers; 45, as for concrete, leaves about 0.03%.
             auto s = Footstep(0.15f, 0, 12, 35);
             return s;
         }},
    };
    return makers;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClipLibrary::Synthesise(std::string_view name) {
    const auto& makers = Makers();
    const auto it = makers.find(name);
    if (it == makers.end())
        return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->sampleRate = kRate;
    clip->samples = it->second();
    // A gunshot's noise at gain 0.9 and tone at 0.6 can together come near 1.5, beyond the range a
    // clip promises.
    for (float& v : clip->samples)
        v = std::clamp(v, -1.0f, 1.0f);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Get(std::string_view name) {
    if (auto it = m_cache.find(name); it != m_cache.end())
        return it->second;
    std::shared_ptr<const AudioClip> clip = Synthesise(name);
    // Unknown names are not stored, so the cache holds no null entries. Known clips stay for the
    // library's lifetime, and repeated calls return the same object, which lets a device recognise
    // it by address.
    if (clip)
        m_cache.emplace(std::string(name), clip);
    return clip;
}

// Built once from the table; as a std::map it gives the names in sorted order.
const std::vector<std::string>& AudioClipLibrary::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, maker] : Makers())
            n.push_back(name);
        return n;
    }();
    return names;
}

}  // namespace platform
