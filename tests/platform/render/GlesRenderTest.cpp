// The phone's graphics API: the showcase rendered on a GLES 3.0 context looks like the one
// rendered on desktop GL 3.3 (every shader compiles in both dialects).

#include <gtest/gtest.h>

#include <cstdlib>

#include "ShowcaseRig.h"

namespace {

using namespace platform;

// Renders the same scene on desktop GL and then on GLES, and compares the two images channel by
// channel. Each render has its own rig, so only the returned pixels and version string outlive its
// context. The test bounds both the mean error, which catches an overall shift, and the share of
// clearly different pixels, which catches local damage.
struct Difference {
    double meanPerChannel = 0;  // 0..255
    double fractionOff = 0;     // pixels with a channel more than `tolerance` off
};

// Both images need the same size and at least one pixel: b is indexed by a's pixel count, which
// also divides the sums.
Difference Compare(const FrameImage& a, const FrameImage& b, int tolerance) {
    Difference d;
    const size_t pixels = a.rgba.size() / 4;
    size_t off = 0;
    double sum = 0;
    for (size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int delta = std::abs(int(a.rgba[p * 4 + c]) - int(b.rgba[p * 4 + c]));
            sum += delta;
            worst = std::max(worst, delta);
        }
        // A pixel counts once, by its worst channel: with tolerance 8, deltas 3, 9 and 0 add 12 to
        // the sum and one to off.
        off += worst > tolerance ? 1 : 0;
    }
    d.meanPerChannel = sum / static_cast<double>(pixels * 3);
    d.fractionOff = static_cast<double>(off) / static_cast<double>(pixels);
    return d;
}

FrameImage RenderShowcase(bool gles, std::string& unavailable, std::string& version) {
    ShowcaseRig rig;
    unavailable = rig.Open(gles);
    if (!unavailable.empty())
        return {};
    version = rig.window->glVersion();
    // Twenty fixed steps of 1/60 s bring both runs to the same scene time.
    rig.Render(20);
    return rig.image;
}

TEST(GlesRenderTest, TheShowcaseOnGlesMatchesDesktopGl) {
    std::string unavailable, glVersion, esVersion;
    const FrameImage gl = RenderShowcase(false, unavailable, glVersion);
    if (!unavailable.empty())
        GTEST_SKIP() << unavailable;
    const FrameImage es = RenderShowcase(true, unavailable, esVersion);
    if (!unavailable.empty())
        GTEST_SKIP() << unavailable;
    EXPECT_EQ(glVersion.find("OpenGL ES"), std::string::npos) << glVersion;
    EXPECT_EQ(esVersion.rfind("OpenGL ES 3", 0), 0u) << esVersion;
    ASSERT_EQ(gl.width, es.width);
    ASSERT_EQ(gl.height, es.height);
    const Difference d = Compare(gl, es, 8);
    EXPECT_LT(d.meanPerChannel, 1.0);
    // At the rig's default 1280x720, this allows fewer than 4608 pixels off.
    EXPECT_LT(d.fractionOff, 0.005);
    // Not both black: the comparison compared pictures.
    const Difference fromBlack =
        Compare(gl, FrameImage{gl.width, gl.height, std::vector<uint8_t>(gl.rgba.size(), 0)}, 8);
    EXPECT_GT(fromBlack.fractionOff, 0.9);
    RecordProperty("meanDifference", std::to_string(d.meanPerChannel));
}

}  // namespace
