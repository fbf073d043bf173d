/*
 * Renders sound into memory through a loopback device and measures its loudness, so panning,
 * playback and pausing can be checked on numbers. The fixture gives the device to the engine's
 * Audio subsystem and keeps a plain pointer to pull samples from it. Each test first starts or
 * pauses sound and then renders, as the result depends on that order. The clip library is checked
 * without a device, directly on its samples.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenALDevice.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace {

struct Rms {
    double left = 0, right = 0;
};

// Takes interleaved stereo, left sample first, and gives the root mean square of each side. The
// buffer must hold at least one pair: an empty one divides 0 by 0 and yields NaN.
Rms Measure(const std::vector<float>& s) {
    Rms r;
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        r.left += s[i] * s[i];
        r.right += s[i + 1] * s[i + 1];
    }
    const double n = static_cast<double>(s.size() / 2);
    return {std::sqrt(r.left / n), std::sqrt(r.right / n)};
}

class AudioLoopbackTest : public ::testing::Test {
public:
    Engine engine;
    OpenALDevice* device = nullptr;
    Audio* audio = nullptr;
    void SetUp() override {
        std::string error;
        auto loopback = OpenALDevice::OpenLoopback(44100, error);
        if (!loopback)
            GTEST_SKIP() << error;
        // Taken before the move below empties `loopback`; the subsystem owns the device from then
        // on.
        device = loopback.get();
        audio = &engine.AddSubsystem<Audio>(engine, std::move(loopback));
        engine.CreateEmptyScene("Test");
    }
};

TEST_F(AudioLoopbackTest, OneShotPannedLeftSoundsOnTheLeft) {
    VoiceParams p;
    p.pan = -1;
    audio->PlayOneShot(audio->Clip("shot_rifle"), p);
    const Rms r = Measure(device->RenderSamples(4410));
    EXPECT_GT(r.left, 0.01);
    EXPECT_GT(r.left, r.right * 3);
}

TEST_F(AudioLoopbackTest, SilenceWithoutSoundAndWhilePaused) {
    EXPECT_EQ(Measure(device->RenderSamples(2000)).left, 0);
    GameObject& o = engine.CreateObject("Speaker");
    auto* src = o.AddComponent<AudioSource>();
    src->clip = "music";
    src->loop = true;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_GT(Measure(device->RenderSamples(4410)).left, 0.001);
    audio->SetPaused(true);
    device->RenderSamples(512);  // let the mixer fade out
    EXPECT_LT(Measure(device->RenderSamples(4410)).left, 1e-4);
}

TEST(AudioClips, EveryLibraryClipIsNonSilentAndInRange) {
    for (const std::string& name : AudioClipLibrary::Names()) {
        auto clip = AudioClipLibrary::Synthesise(name);
        ASSERT_TRUE(clip) << name;
        float peak = 0;
        for (float v : clip->samples)
            peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.05f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
    EXPECT_EQ(AudioClipLibrary::Synthesise("nope"), nullptr);
}

}  // namespace
