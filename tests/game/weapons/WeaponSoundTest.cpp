/*
 * Collects the clips that the held weapons name for shot, empty and reload, and checks that each
 * gun has a shot clip to itself. Those clips, with four effect clips added by name, are then
 * played one after another through a loopback OpenAL device. The rendered samples of each are
 * reduced to one RMS value, which must lie above near silence and differ from the value of every
 * other clip.
 */
#include <cmath>
#include <map>
#include <set>

#include "WeaponsFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/OpenALDevice.h"
#include "weapons/WeaponAnimationSystem.h"
#include "weapons/WeaponAttackSystem.h"

namespace {

class WeaponSoundTest : public WeaponsFixture {
protected:
    // Every clip the held weapons play, by what plays it.
    std::map<std::string, std::string> Clips() {
        std::map<std::string, std::string> clips;
        for (platform::Transform* weapon : inventory().fpsCamera->children()) {
            const std::string& name = weapon->gameObject().name();
            if (auto* attack = weapon->gameObject().GetComponent<Kestrune::WeaponAttackSystem>()) {
                if (!attack->attackSound.empty())
                    clips[name + " shot"] = attack->attackSound;
                clips[name + " empty"] = attack->emptySound;
            }
            if (auto* anim = weapon->gameObject().GetComponent<Kestrune::WeaponAnimationSystem>())
                clips[name + " reload"] = anim->reloadSound;
        }
        return clips;
    }
};

double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s)
        sum += v * v;
    // An empty vector gives 0 / 0.0, which is NaN, so callers have to pass samples. For {1, -1}
    // the sum is 2 and the result 1.
    return std::sqrt(sum / static_cast<double>(s.size()));
}

TEST_F(WeaponSoundTest, EachGunHasItsOwnShotAndEverySoundIsHeard) {
    World();
    const std::map<std::string, std::string> clips = Clips();
    std::set<std::string> shots;
    int guns = 0;
    for (const auto& [what, clip] : clips) {
        if (what.ends_with(" shot")) {
            ++guns;
            // Two guns sharing a clip add one entry here but two to guns, so 5 guns with 4 entries
            // reveal the sharing.
            shots.insert(clip);
        }
    }
    EXPECT_EQ(guns, 5);
    EXPECT_EQ(shots.size(), 5u) << "one clip per gun";

    std::string error;
    auto loopback = platform::OpenALDevice::OpenLoopback(44100, error);
    if (!loopback)
        GTEST_SKIP() << error;
    platform::Engine quiet;
    // Taken before the move below, which leaves loopback null.
    platform::OpenALDevice* device = loopback.get();
    auto& audio = quiet.AddSubsystem<platform::Audio>(quiet, std::move(loopback));
    std::set<std::string> heard = {"impact_concrete", "impact_metal", "impact_wood", "explosion"};
    for (const auto& [what, clip] : clips)
        heard.insert(clip);
    std::map<std::string, double> loudness;
    for (const std::string& clip : heard) {
        ASSERT_NE(audio.Clip(clip), nullptr) << clip;
        audio.PlayOneShot(audio.Clip(clip), {});
        loudness[clip] = Rms(device->RenderSamples(8820));  // 0.2 s
        // Whatever still sounds after this second would be mixed into the next clip's measurement.
        device->RenderSamples(44100);                       // let it end
        EXPECT_GT(loudness[clip], 0.001) << clip << " is heard";
    }
    std::set<double> distinct;
    for (const auto& [clip, rms] : loudness)
        distinct.insert(rms);
    EXPECT_EQ(distinct.size(), loudness.size()) << "no two sounds render alike";
}

}  // namespace
