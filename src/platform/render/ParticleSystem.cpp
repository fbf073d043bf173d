/*
 * Emits, moves and ages particles in world space. Play resets the cycle and fires a burst; each
 * Simulate step then ages the live particles, removes the expired ones and, while playing, emits
 * more by rate. Emit is the one place where particles are created, so the maxParticles cap and the
 * random draws sit there. Colour and size are not stored per step but worked out from age on
 * request.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace platform {

namespace {
// ValuesOf fills this by position, so the field order must match its rows.
struct PresetValues {
    int burst;
    float rate, lifetime, speed, size, endSize;
    Color start, end;
    float gravity, spread, drag;
    bool additive;
    float duration;
};

PresetValues ValuesOf(ParticlePreset p) {
    switch (p) {
        case ParticlePreset::MuzzleFlash:
            return {12, 0,  0.06f, 4,    0.25f, 0.05f, {1, 0.85f, 0.4f, 1}, {1, 0.4f, 0.1f, 0},
                    0,  15, 0,     true, 0.05f};
        case ParticlePreset::Shells:
            return {
                1, 0,  1.2f, 2.5f,  0.04f, 0.04f, {0.85f, 0.65f, 0.2f, 1}, {0.85f, 0.65f, 0.2f, 1},
                1, 20, 0,    false, 0.1f};
        case ParticlePreset::Blood:
            return {25, 0,  0.5f, 2.5f,  0.08f, 0.03f, {0.6f, 0, 0, 1}, {0.35f, 0, 0, 0},
                    1,  35, 0.5f, false, 0.1f};
        case ParticlePreset::Sparks:
            return {30, 0,  0.4f, 6,    0.05f, 0.01f, {1, 0.9f, 0.5f, 1}, {1, 0.4f, 0, 0},
                    1,  60, 0.5f, true, 0.1f};
        case ParticlePreset::Explosion:
            // Negative gravity makes the particles drift upward, and a spread of 180 covers the
            // whole sphere.
            return {80,     0,   1.2f, 7,    1.2f, 2.5f, {1, 0.7f, 0.2f, 1}, {0.25f, 0.2f, 0.2f, 0},
                    -0.05f, 180, 2.5f, true, 0.2f};
        case ParticlePreset::Splash:
            return {
                40, 0,  0.8f, 4,     0.12f, 0.05f, {0.75f, 0.85f, 1, 0.9f}, {0.75f, 0.85f, 1, 0},
                1,  25, 0.3f, false, 0.1f};
        case ParticlePreset::Smoke:
            return {0,
                    15,
                    3,
                    0.8f,
                    0.4f,
                    1.6f,
                    {0.5f, 0.5f, 0.5f, 0.6f},
                    {0.6f, 0.6f, 0.6f, 0},
                    -0.02f,
                    15,
                    0.2f,
                    false,
                    5};
        case ParticlePreset::Custom:
            break;
    }
    return {};
}
}  // namespace

// Overwrites the emission and look fields but leaves loop, playOnAwake, maxParticles and seed
// alone. Custom changes nothing except preset itself.
void ParticleSystem::ApplyPreset(ParticlePreset p) {
    preset = p;
    if (p == ParticlePreset::Custom)
        return;
    const PresetValues v = ValuesOf(p);
    burstCount = v.burst, emissionRate = v.rate, startLifetime = v.lifetime, startSpeed = v.speed;
    startSize = v.size, endSize = v.endSize, startColor = v.start, endColor = v.end;
    gravity = v.gravity, spread = v.spread, drag = v.drag, additive = v.additive,
    duration = v.duration;
}

void ParticleSystem::Awake() {
    ApplyPreset(preset);
    m_random.Seed(static_cast<uint32_t>(seed));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake)
        Play();
}

// Restarts the cycle without clearing live particles, so repeated calls stack bursts up to the
// cap.
void ParticleSystem::Play() {
    m_playing = true;
    m_elapsed = 0;
    m_emitDebt = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    m_playing = false;
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = transform().position();
    const Quaternion rot = transform().rotation();
    const float cone = std::clamp(spread, 0.0f, 180.0f) * 3.14159265f / 180.0f;
    // Particles beyond the cap are dropped, not queued for later. The order of the random draws
    // below is part of what a seed reproduces.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < std::max(maxParticles, 1);
         ++i) {
        // A direction inside the cone around +Z, then into the object's frame.
        const float cosT = 1 - m_random.value() * (1 - std::cos(cone));
        const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
        const float phi = m_random.Range(0.0f, 6.2831853f);
        const Vector3 local{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
        Particle p;
        p.position = origin;
        p.velocity = rot * local * (startSpeed * m_random.Range(0.6f, 1.0f));
        // The floor keeps the age / lifetime division in ColorOf and SizeOf away from zero.
        p.lifetime = std::max(startLifetime * m_random.Range(0.7f, 1.0f), 1e-3f);
        p.size = startSize;
        p.rotation = m_random.Range(0.0f, 360.0f);
        m_particles.push_back(p);
    }
}

void ParticleSystem::Update() {
    Simulate(engine().time().deltaTime);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0)
        return;
    for (Particle& p : m_particles) {
        p.age += dt;
        // The lower bound stops strong drag from reversing the motion on a long step: drag 2.5
        // over 0.5 s would give -0.25.
        p.velocity =
            p.velocity * std::max(0.0f, 1 - drag * dt) + Vector3{0, -9.81f * gravity * dt, 0};
        p.position += p.velocity * dt;
    }
    // Expired particles go before any emission, which frees room under the cap.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_playing)
        return;
    m_elapsed += dt;
    // Carries fractions between steps: a rate of 15 at 1/60 s adds 0.25, so one particle appears
    // about every fourth step.
    m_emitDebt += emissionRate * dt;
    const int n = static_cast<int>(m_emitDebt);
    m_emitDebt -= static_cast<float>(n);
    Emit(n);
    if (m_elapsed >= std::max(duration, 1e-3f)) {
        if (loop) {
            m_elapsed = 0;
            Emit(burstCount);
        } else {
            m_playing = false;
        }
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Color::Lerp(startColor, endColor, p.age / p.lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return Mathf::Lerp(startSize, endSize, p.age / p.lifetime);
}

}  // namespace platform
