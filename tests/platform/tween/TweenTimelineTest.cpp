/*
 * Checks when a tween reports values and completes, and which values it reports, under delays,
 * loops, eases, custom curves and time scales. The parameterised Timeline test replays a table of
 * cases and records one slot per frame, so a missing update shows as clearly as a wrong value. The
 * single tests after it cover what the table can't express, such as zero durations, odd frame
 * lengths, and tweens started from inside Update. Frames are numbered from 1 and last 0.25 s
 * unless a test passes its own step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "TweenFixture.h"
#include "platform/math/AnimationCurve.h"

using namespace platform;
using tween_test::TweenFixture;

namespace {

// NaN can't be mistaken for a tween value, but it is unequal to itself, so it has to be tested
// with isnan and not with ==.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();  // no update in that frame

// A tween of 0 → 8 over 1 s, watched in frames of 0.25 s.
struct TimelineCase {
    const char* name;
    Ease ease;
    float delay;
    LoopType loop;
    // For Loop this counts passes, for PingPong it counts round trips there and back, and -1
    // repeats forever. LoopType::None ignores it.
    int count;
    std::vector<float> perFrame;  // the value handed to the update callback, frame by frame
    int completeFrame;            // the frame the completion callback runs in; 0 = never
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

class Timeline : public TweenFixture, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(Timeline, ValuesFrameByFrame) {
    const TimelineCase& c = GetParam();
    std::vector<float> seen;
    std::vector<int64_t> completions;
    // Frame numbers start at 1, so -1 can't match the first update.
    int64_t lastUpdateFrame = -1;
    tweens->Value(*obj, 0.f, 8.f, 1.f)
        .SetEase(c.ease)
        .SetDelay(c.delay)
        .SetLoop(c.loop, c.count)
        .OnUpdate([&](float v) {
            EXPECT_NE(lastUpdateFrame, frame()) << "two updates in one frame";
            lastUpdateFrame = frame();
            // Overwrites the slot pushed for the current frame. The vector is empty until the loop
            // below runs, so an update made while the tween is being set up would have no slot to
            // write to.
            seen.back() = v;
        })
        .OnComplete([&] { completions.push_back(frame()); });
    // Two frames past the end show that nothing follows the completion.
    const size_t frames = c.perFrame.size() + (c.completeFrame == 0 ? 0 : 2);
    for (size_t i = 0; i < frames; ++i) {
        // The slot must be pushed before the frame is stepped. It keeps NaN if no update comes.
        seen.push_back(kNone);
        Frames(1);
    }
    for (size_t i = 0; i < seen.size(); ++i) {
        // Frames past the end of the table are expected to be silent.
        const float want = i < c.perFrame.size() ? c.perFrame[i] : kNone;
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(seen[i])) << "frame " << i + 1 << " got " << seen[i];
        } else {
            EXPECT_FLOAT_EQ(seen[i], want) << "frame " << i + 1;
        }
    }
    if (c.completeFrame == 0) {
        EXPECT_TRUE(completions.empty());
        EXPECT_TRUE(tweens->IsTweening(*obj));
    } else {
        // Comparing the whole list also catches a second completion. The braces make a list of one
        // element holding that frame number, not a vector of that length.
        EXPECT_EQ(completions, std::vector<int64_t>{c.completeFrame});
        EXPECT_FALSE(tweens->IsTweening(*obj));
    }
}

// In DelayBetweenFrames, frame 2 ends at 0.5 s, 0.2 s into the motion, giving 8 * 0.2 = 1.6; frame
// 6 is 1.2 s in and is held at 8. A Loop pass that has a successor reports 0 at its boundary, and
// the last pass reports 8. PingPong does show 8 as it turns. With InQuad the first value is 8 *
// 0.25 * 0.25 = 0.5, and the way back mirrors the way out: 4.5, 2, 0.5, 0.
INSTANTIATE_TEST_SUITE_P(
    Loops, Timeline,
    ::testing::Values(
        TimelineCase{"Once", kDefaultEase, 0, LoopType::None, 1, {2, 4, 6, 8}, 4},
        TimelineCase{
            "LoopCountIgnoredWithoutLoop", kDefaultEase, 0, LoopType::None, 5, {2, 4, 6, 8}, 4},
        TimelineCase{"Delayed", kDefaultEase, 0.5f, LoopType::None, 1, {kNone, 0, 2, 4, 6, 8}, 6},
        TimelineCase{"DelayBetweenFrames",
                     kDefaultEase,
                     0.3f,
                     LoopType::None,
                     1,
                     {kNone, 1.6f, 3.6f, 5.6f, 7.6f, 8},
                     6},
        TimelineCase{"LoopTwiceRestartsFromTheStart",
                     kDefaultEase,
                     0,
                     LoopType::Loop,
                     2,
                     {2, 4, 6, 0, 2, 4, 6, 8},
                     8},
        TimelineCase{"PingPongOnceIsThereAndBack",
                     kDefaultEase,
                     0,
                     LoopType::PingPong,
                     1,
                     {2, 4, 6, 8, 6, 4, 2, 0},
                     8},
        TimelineCase{"PingPongTwice",
                     kDefaultEase,
                     0,
                     LoopType::PingPong,
                     2,
                     {2, 4, 6, 8, 6, 4, 2, 0, 2, 4, 6, 8, 6, 4, 2, 0},
                     16},
        TimelineCase{"PingPongRunsTheEaseBackwards",
                     Ease::InQuad,
                     0,
                     LoopType::PingPong,
                     1,
                     {0.5f, 2, 4.5f, 8, 4.5f, 2, 0.5f, 0},
                     8},
        TimelineCase{"LoopForever",
                     kDefaultEase,
                     0,
                     LoopType::Loop,
                     -1,
                     {2, 4, 6, 0, 2, 4, 6, 0, 2, 4, 6, 0},
                     0},
        TimelineCase{"PingPongForeverAfterDelay",
                     kDefaultEase,
                     0.5f,
                     LoopType::PingPong,
                     -1,
                     {kNone, 0, 2, 4, 6, 8, 6, 4, 2, 0, 2},
                     0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, EndsExactlyOnTheEndValueWhateverTheFloatSteps) {
    float last = 0;
    tweens->Value(*obj, 0.1f, 0.7f, 0.3f).SetEase(Ease::OutElastic).OnUpdate([&](float v) {
        last = v;
    });
    Frames(4, 1.0 / 60);  // not a divisor of the duration
    Frames(20, 1.0 / 60);
    // The comparison is exact on purpose: start plus range times fraction may round to a neighbour
    // of 0.7f, and the final update has to deliver the end value itself.
    EXPECT_EQ(last, 0.7f);
}

TEST_F(TweenFixture, CompletesOnTheFirstFrameAtOrAfterTheEnd) {
    int64_t completedAt = 0;
    int updates = 0;
    tweens->Value(*obj, 0.f, 1.f, 0.5f).OnUpdate([&](float) { ++updates; }).OnComplete([&] {
        completedAt = frame();
    });
    Frames(3, 0.2);  // 0.2, 0.4, 0.6
    EXPECT_EQ(completedAt, 3);
    // The third frame, at 0.6 s, is past the 0.5 s end, yet it still brings an update along with
    // the completion.
    EXPECT_EQ(updates, 3);
}

TEST_F(TweenFixture, ZeroDurationJumpsToTheEndAtTheNextStep) {
    std::vector<float> seen;
    int completions = 0;
    tweens->Value(*obj, 1.f, 5.f, 0.f)
        .OnUpdate([&](float v) { seen.push_back(v); })
        .OnComplete([&] { ++completions; });
    // Setting up the tween must not call back at once, even when it has no length.
    EXPECT_TRUE(seen.empty());
    Frames(3);
    // One update with the end value; the start value 1 is not reported, and the two later frames
    // add nothing.
    EXPECT_EQ(seen, std::vector<float>{5});
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, ZeroDurationPingPongForeverEndsOnTheStartAndCompletes) {
    std::vector<float> seen;
    int completions = 0;
    tweens->Value(*obj, 1.f, 5.f, 0.f)
        .SetLoop(LoopType::PingPong)
        .OnUpdate([&](float v) { seen.push_back(v); })
        .OnComplete([&] { ++completions; });
    Frames(2);
    // Endless round trips of no length would never let a step finish, so the tween settles on the
    // start value, where a round trip ends, and completes once.
    EXPECT_EQ(seen, std::vector<float>{1});
    EXPECT_EQ(completions, 1);
}

// A tween started by Update shows its start value in that frame's pass and starts its clock
// then, as a routine's wait would.
class StartsTween : public Behaviour {
public:
    // Owned by the test and dereferenced unchecked in the callback, so it must be set before the
    // first frame and outlive the frames that follow.
    std::vector<std::pair<int64_t, float>>* seen = nullptr;
    void Update() override {
        if (m_started)
            return;
        // Update runs again in later frames; without this flag each of them would start another
        // tween.
        m_started = true;
        TweenSystem::Of(engine()).Value(gameObject(), 0.f, 1.f, 0.5f).OnUpdate([this](float v) {
            seen->emplace_back(engine().time().frameCount, v);
        });
    }

private:
    bool m_started = false;
};

TEST_F(TweenFixture, TweenStartedInUpdateShowsItsStartValueInTheSameFrame) {
    std::vector<std::pair<int64_t, float>> seen;
    obj->AddComponent<StartsTween>()->seen = &seen;
    Frames(4);
    // A tween made before the frame is stepped has already moved by 0.25 s in frame 1. This one
    // starts at 0 there, then reaches 0.25 / 0.5 = 0.5 and 1. The fourth frame must add no entry.
    const std::vector<std::pair<int64_t, float>> want{{1, 0.f}, {2, 0.5f}, {3, 1.f}};
    EXPECT_EQ(seen, want);
}

TEST_F(TweenFixture, OnStartRunsOnceWhenTheDelayEndsBeforeTheFirstUpdate) {
    std::vector<std::string> journal;
    tweens->Value(*obj, 0.f, 1.f, 0.5f)
        .SetDelay(0.5f)
        .OnStart([&] { journal.push_back("start " + std::to_string(frame())); })
        .OnUpdate([&](float) { journal.push_back("update " + std::to_string(frame())); });
    Frames(3);
    // The delay of 0.5 s ends exactly with frame 2, so start and first update share that frame, in
    // this order.
    const std::vector<std::string> want{"start 2", "update 2", "update 3"};
    EXPECT_EQ(journal, want);
}

TEST_F(TweenFixture, CustomCurveGivesTheEasedFraction) {
    std::vector<float> seen;
    tweens->Value(*obj, 0.f, 8.f, 1.f)
        .SetEase(AnimationCurve::Linear(0, 0, 1, 0.5f))
        .OnUpdate([&](float v) { seen.push_back(v); });
    Frames(5);
    // The curve rises to just 0.5, so the values are 8 * 0.125 = 1 up to 8 * 0.5 = 4. The tween
    // ends where its curve ends and doesn't jump to 8; the fifth frame is silent.
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(TweenFixture, TimeScaleZeroFreezesAGameTimeTween) {
    std::vector<float> seen;
    int completions = 0;
    tweens->Value(*obj, 0.f, 8.f, 1.f)
        .OnUpdate([&](float v) { seen.push_back(v); })
        .OnComplete([&] { ++completions; });
    Frames(2);
    engine.SetTimeScale(0);
    Frames(10);
    // Frozen frames bring no updates at all, not repeats of the value 4.
    EXPECT_EQ(seen, (std::vector<float>{2, 4}));
    engine.SetTimeScale(1);
    Frames(3);
    EXPECT_EQ(seen, (std::vector<float>{2, 4, 6, 8}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, UnscaledTweenRunsAtTimeScaleZero) {
    std::vector<float> seen;
    int completions = 0;
    engine.SetTimeScale(0);
    tweens->Value(*obj, 0.f, 8.f, 1.f)
        .SetUnscaledTime()
        .SetDelay(0.25f)
        .OnUpdate([&](float v) { seen.push_back(v); })
        .OnComplete([&] { ++completions; });
    Frames(6);
    // The 0.25 s delay also runs on unscaled time: it ends with frame 1, which reports 0, and
    // frame 5 reports 8.
    EXPECT_EQ(seen, (std::vector<float>{0, 2, 4, 6, 8}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, KeepsRunningWhileTheTargetIsInactive) {
    float last = -1;
    tweens->Value(*obj, 0.f, 8.f, 1.f).OnUpdate([&](float v) { last = v; });
    obj->SetActive(false);
    Frames(2);
    // Two frames are 0.5 s, half of the way to 8, the same as for an active target.
    EXPECT_EQ(last, 4);
    EXPECT_TRUE(tweens->IsTweening(*obj));
}

}  // namespace
