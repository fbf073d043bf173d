#pragma once

#include <string>
#include <vector>

#include "player/FootstepSurface.h"

namespace platform {
class AudioSource;
class Transform;
}  // namespace platform

namespace Kestrune {

// Picks and plays footstep sounds by ground material. Every entry whose name matches plays one
// of its clips, chosen at random.
class FootstepsSoundSystem {
public:
    static constexpr const char* kNotDefined = "Not Defined";

    // The footstep under `player`: the material of the ground straight below it.
    static void Play(const std::vector<FootstepSurface>& surfaceList, platform::Transform& player,
                     platform::AudioSource& audioSource);
    // The sound for a known surface name ("Not Defined" when empty).
    static void Play(const std::vector<FootstepSurface>& surfaceList,
                     const std::string& surfaceName, platform::AudioSource& audioSource);
    // The material name of the ground below `player`, "Not Defined" without one, empty when
    // there is no ground at all.
    static std::string SurfaceUnder(platform::Transform& player);
};

}  // namespace Kestrune
