#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Color.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"

namespace platform {

enum class ParticlePreset { Custom, MuzzleFlash, Shells, Blood, Sparks, Explosion, Splash, Smoke };

// Camera-facing particles emitted from the object along its forward axis, simulated on the CPU
// in world space with game time (so they also run headless). A preset fills the fields below
// when the component wakes; "Custom" keeps them as written.
class ParticleSystem : public Behaviour {
public:
    struct Particle {
        Vector3 position, velocity;
        float age = 0, lifetime = 1;
        float size = 0.1f;
        float rotation = 0;
    };

    ParticlePreset preset = ParticlePreset::Custom;
    bool playOnAwake = false;
    bool loop = false;
    float duration = 1;       // seconds of emission per cycle [Limit: > 0]
    int burstCount = 20;      // particles emitted at once on Play [Limit: >= 0]
    float emissionRate = 0;   // particles per second while playing [Limit: >= 0]
    float startLifetime = 1;  // seconds [Limit: > 0]
    float startSpeed = 3;     // m/s
    float startSize = 0.2f;   // metres
    float endSize = 0.2f;     // metres at the end of life
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float gravity = 0;       // multiples of 9.81 m/s^2 downward
    float spread = 30;       // cone half-angle in degrees [Limit: 0..180]
    float drag = 0;          // fraction of speed lost per second [Limit: >= 0]
    bool additive = false;   // glow (flash, sparks) rather than cover (smoke, blood)
    int maxParticles = 500;  // [Limit: >= 1]
    int seed = 1;

    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    void Clear() { m_particles.clear(); }
    void Emit(int count);
    bool isPlaying() const { return m_playing; }
    // Playing or still has live particles.
    bool isAlive() const { return m_playing || !m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // Colour of a particle at its current age.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Fills the fields with a preset's values.
    void ApplyPreset(ParticlePreset p);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Advances the simulation by dt seconds (Update does this with game time).
    void Simulate(float dt);

    static void Reflect(TypeBuilder<ParticleSystem>& t) {
        t.Field("preset", &ParticleSystem::preset)
            .Field("playOnAwake", &ParticleSystem::playOnAwake)
            .Field("loop", &ParticleSystem::loop)
            .Field("duration", &ParticleSystem::duration)
            .Field("burstCount", &ParticleSystem::burstCount)
            .Field("emissionRate", &ParticleSystem::emissionRate)
            .Field("startLifetime", &ParticleSystem::startLifetime)
            .Field("startSpeed", &ParticleSystem::startSpeed)
            .Field("startSize", &ParticleSystem::startSize)
            .Field("endSize", &ParticleSystem::endSize)
            .Field("startColor", &ParticleSystem::startColor)
            .Field("endColor", &ParticleSystem::endColor)
            .Field("gravity", &ParticleSystem::gravity)
            .Field("spread", &ParticleSystem::spread)
            .Field("drag", &ParticleSystem::drag)
            .Field("additive", &ParticleSystem::additive)
            .Field("maxParticles", &ParticleSystem::maxParticles)
            .Field("seed", &ParticleSystem::seed)
            .Method("Play", &ParticleSystem::Play)
            .Method("Stop", &ParticleSystem::Stop);
    }

private:
    std::vector<Particle> m_particles;
    Random m_random;
    bool m_playing = false;
    float m_elapsed = 0;
    float m_emitDebt = 0;
};

}  // namespace platform
