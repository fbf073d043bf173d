/*
 * Turns a player position or a surface name into a footstep sound. The position form casts a ray
 * down to get the ground's material name and hands it to the name form, which searches the surface
 * list, plays a random clip and emits a "footstep" event. It keeps no state of its own, so the
 * caller decides when a step is due.
 */
#include "player/FootstepsSoundSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"

namespace Kestrune {

namespace {
// Every layer but "Ignore Raycast".
constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
}  // namespace

std::string FootstepsSoundSystem::SurfaceUnder(platform::Transform& player) {
    platform::RaycastHit hit;
    // The ray has no length limit, so ground far below still counts; checking that the player
    // stands on it is up to the caller.
    if (!platform::Physics::Raycast(player.engine(), player.position(), platform::Vector3::Down(),
                                    hit, platform::Mathf::Infinity, kDefaultRaycastLayers)) {
        return {};
    }
    const auto& material = hit.collider()->sharedMaterial;
    return material ? material->name : kNotDefined;
}

void FootstepsSoundSystem::Play(const std::vector<FootstepSurface>& surfaceList,
                                platform::Transform& player, platform::AudioSource& audioSource) {
    const std::string surface = SurfaceUnder(player);
    // Empty means no ground here, but the overload below reads empty as "Not Defined". Without
    // this test, a step over a void would play that sound.
    if (!surface.empty())
        Play(surfaceList, surface, audioSource);
}

void FootstepsSoundSystem::Play(const std::vector<FootstepSurface>& surfaceList,
                                const std::string& surfaceName,
                                platform::AudioSource& audioSource) {
    const std::string name = surfaceName.empty() ? kNotDefined : surfaceName;
    platform::Random& random = audioSource.engine().random();
    for (const FootstepSurface& surface : surfaceList) {
        // An entry without clips is skipped, since there would be no valid index to pick.
        if (surface.SurfaceName != name || surface.FootStepsSound.empty())
            continue;
        // The upper bound is excluded: three clips give 0, 1 or 2.
        const int pick = random.Range(0, static_cast<int>(surface.FootStepsSound.size()));
        audioSource.PlayOneShot(surface.FootStepsSound[static_cast<size_t>(pick)]);
        audioSource.engine().events().Emit(
            {{"ev", "footstep"},
             {"surface", name},
             {"clip", surface.FootStepsSound[static_cast<size_t>(pick)]}});
    }
}

}  // namespace Kestrune
