#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Vector3.h"
#include "player/FootstepSurface.h"

namespace Kestrune::AI {

// A soldier's footsteps: one step sound, chosen by the ground's material, every stepLength
// metres it walks.
class AIFootsteps : public platform::Behaviour {
public:
    std::vector<Kestrune::FootstepSurface> surfaceList;
    // Metres between two steps. [Limit: > 0]
    float stepLength = 1.4f;
    // Layers that are ground to the probe.
    int32_t groundMask = 1;

    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<AIFootsteps>& t);

private:
    void Step();

    platform::Ref<platform::AudioSource> m_audio;
    platform::Vector3 m_last;
    float m_walked = 0;
};

}  // namespace Kestrune::AI
