#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

// The game's sounds, synthesised on first use and kept. Names:
//   "click", "typing", "empty", "reload", "jump", "land", "swim", "splash", "explosion",
//   "hit", "coin", "music" (a loop of a few bars);
//   gunshots "shot_pistol", "shot_rifle", "shot_sniper", "shot_shotgun", "shot_smg",
//   "shot_lmg";
//   bullet impacts "impact_concrete", "impact_metal", "impact_wood", "impact_dirt",
//   "impact_flesh";
//   footsteps "step_concrete", "step_dirt", "step_grass", "step_metal", "step_wood",
//   "step_water".
class AudioClipLibrary {
public:
    // The clip, or nullptr for an unknown name.
    std::shared_ptr<const AudioClip> Get(std::string_view name);
    static const std::vector<std::string>& Names();
    // Synthesises without caching (nullptr for an unknown name).
    static std::shared_ptr<AudioClip> Synthesise(std::string_view name);

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> m_cache;
};

}  // namespace platform
