/*
 * Tests how tweens end, whether by finishing, by being cancelled or by losing their target, and
 * what callbacks may do to the set of tweens while it is being stepped. The fixture steps the
 * engine in frames of 0.25 s, so a tween of 1 s is updated four times and completes on the fourth.
 * Most tests start tweens that count their callbacks, step some frames, interfere, then step well
 * past the natural end to show that nothing more is called. The last groups cover refused
 * arguments, which warn and still leave a working tween, and the creation of the system on first
 * use.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/ui/CanvasGroup.h"

using namespace platform;
using tween_test::TweenFixture;

namespace {

// Counts the calls a tween makes.
struct Calls {
    int updates = 0;
    int completions = 0;
    // Starts outside the 0 to 8 range of the tweens, so an update with the value 0 can be told
    // from no update at all.
    float last = -1;
};

// Starts a tween from 0 to 8, which at the default duration gives 2, 4, 6 and 8 in successive
// frames. The callbacks hold a reference to calls, so it must outlive the last frame that is
// stepped.
TweenHandle<float> Watched(TweenSystem& tweens, GameObject& target, Calls& calls,
                           float duration = 1) {
    return tweens.Value(target, 0.f, 8.f, duration)
        .OnUpdate([&calls](float v) {
            ++calls.updates;
            calls.last = v;
        })
        .OnComplete([&calls] { ++calls.completions; });
}

// --- cancelling -----------------------------------------------------------------------------

TEST_F(TweenFixture, CancelByIdStopsWithoutCompletion) {
    Calls calls;
    const TweenId id = Watched(*tweens, *obj, calls).id();
    Frames(2);
    EXPECT_TRUE(tweens->Cancel(id));
    EXPECT_FALSE(tweens->IsTweening(id));
    // A second cancel finds nothing and says so, rather than reporting success twice.
    EXPECT_FALSE(tweens->Cancel(id));
    Frames(6);
    EXPECT_EQ(calls.updates, 2);
    EXPECT_EQ(calls.completions, 0);
    EXPECT_EQ(tweens->count(), 0);
}

TEST_F(TweenFixture, StaleIdCancelsNothing) {
    Calls first, second;
    const TweenId old = Watched(*tweens, *obj, first, 0.25f).id();
    Frames(1);
    ASSERT_EQ(first.completions, 1);
    // Started after the first has finished, so a system that reuses storage could confuse the two;
    // the old id must not match the new tween.
    const TweenId fresh = Watched(*tweens, *obj, second).id();
    EXPECT_FALSE(tweens->Cancel(old));
    EXPECT_FALSE(tweens->Cancel(TweenId{}));
    Frames(4);
    EXPECT_EQ(second.completions, 1);
    EXPECT_FALSE(old == fresh);
}

TEST_F(TweenFixture, StaleHandleSettersDoNothing) {
    Calls calls, other;
    auto handle = Watched(*tweens, *obj, calls, 0.25f);
    Frames(1);
    Watched(*tweens, *obj, other);
    // If these setters reached the second tween, the 5 s delay would keep it from completing in
    // the four frames below, and the replaced callback would fail the test.
    handle.SetDelay(5).SetLoop(LoopType::Loop).OnComplete([] { FAIL(); });
    Frames(4);
    EXPECT_EQ(other.completions, 1);
}

TEST_F(TweenFixture, CancelAllStopsOnlyThatObjectsTweens) {
    GameObject& child = engine.CreateObject("Child", &obj->transform());
    GameObject& other = engine.CreateObject("Other");
    Calls a, b, c, d;
    Watched(*tweens, *obj, a);
    Watched(*tweens, *obj, b);
    Watched(*tweens, child, c);
    Watched(*tweens, other, d);
    Frames(1);
    // The child's tween is not counted: cancelling goes by the object itself, not by its
    // hierarchy.
    EXPECT_EQ(tweens->CancelAll(*obj), 2);
    EXPECT_FALSE(tweens->IsTweening(*obj));
    Frames(4);
    EXPECT_EQ(a.updates + b.updates, 2);
    EXPECT_EQ(a.completions + b.completions, 0);
    EXPECT_EQ(c.completions, 1);
    EXPECT_EQ(d.completions, 1);
}

// --- the target goes away -----------------------------------------------------------------

TEST_F(TweenFixture, DestroyedTargetStopsTheTweenWithoutCompletion) {
    Calls calls;
    Watched(*tweens, *obj, calls);
    Frames(2);
    engine.Destroy(obj);
    Frames(5);
    // Destroying the object ends its tweens before their next update, even though the object
    // itself lives until the end of the frame.
    EXPECT_EQ(calls.updates, 2);
    EXPECT_EQ(calls.completions, 0);
    EXPECT_EQ(tweens->count(), 0);
}

TEST_F(TweenFixture, DestroyCalledFromUpdateCallbackEndsItAtOnce) {
    Calls calls;
    tweens->Value(*obj, 0.f, 8.f, 0.5f)
        .OnUpdate([&](float) {
            ++calls.updates;
            engine.Destroy(obj);  // still alive until the end of the frame
        })
        .OnComplete([&] { ++calls.completions; });
    Frames(4);
    // The tween had a second frame to run, and the object was still alive, yet the pending
    // destruction is enough to stop it.
    EXPECT_EQ(calls.updates, 1);
    EXPECT_EQ(calls.completions, 0);
}

TEST_F(TweenFixture, DestroyImmediateOnTheLastUpdateSkipsCompletion) {
    Calls calls;
    // One frame long, so the first update is also the last. The target dies between that update
    // and the completion, which means it has to be checked again after the update callback
    // returns.
    tweens->Value(*obj, 0.f, 8.f, 0.25f)
        .OnUpdate([&](float) {
            ++calls.updates;
            engine.DestroyImmediate(obj);
        })
        .OnComplete([&] { ++calls.completions; });
    Frames(3);
    EXPECT_EQ(calls.updates, 1);
    EXPECT_EQ(calls.completions, 0);
}

TEST_F(TweenFixture, PropertyTweenWhoseStartDestroysTheTargetDoesNotTouchIt) {
    Calls calls;
    // The start callback runs before the first value is written, so the target has to be checked
    // once more between the two.
    tweens->MoveLocal(obj->transform(), Vector3{1, 2, 3}, 0.5f)
        .OnStart([&] { engine.DestroyImmediate(obj); })
        .OnUpdate([&](Vector3) { ++calls.updates; })
        .OnComplete([&] { ++calls.completions; });
    Frames(3);  // under ASan, a write to the freed transform would stop here
    EXPECT_EQ(calls.updates, 0);
    EXPECT_EQ(calls.completions, 0);
}

TEST_F(TweenFixture, DestroyedDrivenComponentStopsItsTween) {
    auto* group = obj->AddComponent<CanvasGroup>();
    Calls calls;
    tweens->Alpha(*group, 0.f, 1.f).OnUpdate([&](float) { ++calls.updates; });
    Frames(1);
    engine.Destroy(group);  // gone at the end of the next frame, after its tween pass
    Frames(4);
    // One update before the Destroy call and one in the frame that carries it out. A component
    // awaiting destruction is still driven, unlike the tweens of an object awaiting it.
    EXPECT_EQ(calls.updates, 2);
    EXPECT_FALSE(tweens->IsTweening(*obj));
}

// --- callbacks that change the set of tweens while it is being stepped -------------------

TEST_F(TweenFixture, CompletionCanChainANewTweenOnTheSameTarget) {
    std::vector<float> seen;
    tweens->Value(*obj, 0.f, 1.f, 0.25f)
        .OnUpdate([&](float v) { seen.push_back(v); })
        .OnComplete([&] {
            // The finished tween is already out of the set when its completion runs, so a callback
            // can test for other tweens on the object.
            EXPECT_FALSE(tweens->IsTweening(*obj));
            tweens->Value(*obj, 10.f, 20.f, 0.5f).OnUpdate([&](float v) { seen.push_back(v); });
            EXPECT_TRUE(tweens->IsTweening(*obj));
        });
    Frames(4);
    // The first tween gives 1 in frame one. The chained one counts its time from there: 0.25 s of
    // 0.5 s gives 15, then 20. No 10 appears, so it gets no update at zero elapsed time.
    EXPECT_EQ(seen, (std::vector<float>{1, 15, 20}));
}

TEST_F(TweenFixture, UpdateCallbackCanCancelItsOwnTween) {
    Calls calls;
    // Declared apart from the tween because the callback captures it by reference; it is assigned
    // before the first frame runs the callback.
    TweenId self;
    self = tweens->Value(*obj, 0.f, 8.f, 1.f)
               .OnUpdate([&](float v) {
                   ++calls.updates;
                   if (v >= 4)
                       tweens->Cancel(self);
               })
               .OnComplete([&] { ++calls.completions; })
               .id();
    Frames(6);
    EXPECT_EQ(calls.updates, 2);
    EXPECT_EQ(calls.completions, 0);
}

TEST_F(TweenFixture, CallbackCancellingALaterTweenStopsItInTheSamePass) {
    Calls victim;
    TweenId later;
    // The id is still empty here and is filled in by the next statement. Tweens are stepped in the
    // order they were made, so this one cancels the other before its first update.
    tweens->Value(*obj, 0.f, 1.f, 1.f).OnUpdate([&](float) { tweens->Cancel(later); });
    later = Watched(*tweens, *obj, victim).id();
    Frames(3);
    EXPECT_EQ(victim.updates, 0);
}

TEST_F(TweenFixture, CallbackCanStartManyTweensAndSetThemUp) {
    // Sized up front, as the callbacks keep references to the elements. Starting 64 tweens inside
    // a callback may make the system's storage grow while it is stepping one of them.
    std::vector<Calls> spawned(64);
    bool first = true;
    tweens->Value(*obj, 0.f, 1.f, 1.f).OnUpdate([&](float) {
        // The outer tween is updated in later frames too, and must not start another 64.
        if (!first)
            return;
        first = false;
        for (Calls& c : spawned)
            Watched(*tweens, *obj, c, 1.f).SetDelay(0.25f);
        EXPECT_EQ(tweens->count(), 65);
    });
    Frames(1);
    for (const Calls& c : spawned)
        EXPECT_EQ(c.updates, 0);
    Frames(1);  // created at 0.25 s with a delay of 0.25 s: starts now
    for (const Calls& c : spawned)
        EXPECT_EQ(c.last, 0);
    // Started at 0.5 s and lasting 1 s, they end at 1.5 s, which is the sixth frame.
    Frames(4);
    for (const Calls& c : spawned)
        EXPECT_EQ(c.completions, 1);
}

TEST_F(TweenFixture, CompletionCancellingEverythingOnItsTargetIsSafe) {
    Calls other;
    tweens->Value(*obj, 0.f, 1.f, 0.25f).OnComplete([&] {
        // Counts just the other tween, as the one completing has already left the set.
        EXPECT_EQ(tweens->CancelAll(*obj), 1);
        tweens->Value(*obj, 0.f, 1.f, 0.25f);
        EXPECT_EQ(tweens->CancelAll(*obj), 1);  // the one it just made
    });
    Watched(*tweens, *obj, other);
    Frames(3);
    EXPECT_EQ(other.updates, 0);  // cancelled in the pass before its first step
    EXPECT_EQ(tweens->count(), 0);
}

// --- bad arguments ------------------------------------------------------------------------

struct BadArgs {
    const char* name;
    float duration;
    float delay;
    int loopCount;
    const char* mentions;
};

void PrintTo(const BadArgs& c, std::ostream* os) {
    *os << c.name;
}

class BadArguments : public TweenFixture, public ::testing::WithParamInterface<BadArgs> {};

TEST_P(BadArguments, WarnOnceNamingTheObjectAndStillRun) {
    const BadArgs& c = GetParam();
    Calls calls;
    // Each row has one bad value, and exactly one warning is expected, so the good values beside
    // it must pass in silence. The tween then has 2 s to complete once, which an infinite duration
    // or an endless loop would not do.
    Watched(*tweens, *obj, calls, c.duration)
        .SetDelay(c.delay)
        .SetLoop(LoopType::Loop, c.loopCount);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Mover'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.mentions), std::string::npos) << warnings[0];
    Frames(8);
    EXPECT_EQ(calls.completions, 1);
}

// NaN and infinity have rows of their own because a check for duration < 0 would accept both.
INSTANTIATE_TEST_SUITE_P(
    Refused, BadArguments,
    ::testing::Values(
        BadArgs{"NegativeDuration", -1, 0, 1, "duration"},
        BadArgs{"NaNDuration", std::numeric_limits<float>::quiet_NaN(), 0, 1, "duration"},
        BadArgs{"InfiniteDuration", std::numeric_limits<float>::infinity(), 0, 1, "duration"},
        BadArgs{"NegativeDelay", 0.5f, -2, 1, "delay"},
        BadArgs{"ZeroLoops", 0.5f, 0, 0, "loop count"},
        BadArgs{"NegativeLoops", 0.5f, 0, -3, "loop count"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, EmptyEasingCurveIsRefusedAndTheEaseKept) {
    std::vector<float> seen;
    tweens->Value(*obj, 0.f, 8.f, 1.f)
        .SetEase(Ease::InQuad)
        .SetEase(AnimationCurve{})
        .OnUpdate([&](float v) { seen.push_back(v); });
    Frames(1);
    EXPECT_EQ(warnings.size(), 1u);
    // InQuad at a quarter of the way gives 8 * 0.25^2 = 0.5, where falling back to linear would
    // give 2.
    EXPECT_EQ(seen, std::vector<float>{0.5f});
}

// Looking a system up does not create it, while Of adds one when there is none and then keeps
// returning it.
TEST(TweenSystemOf, AddsOneSystemOnFirstUse) {
    Engine engine;
    EXPECT_EQ(engine.GetSubsystem<TweenSystem>(), nullptr);
    TweenSystem& first = TweenSystem::Of(engine);
    EXPECT_EQ(&TweenSystem::Of(engine), &first);
    EXPECT_EQ(engine.GetSubsystem<TweenSystem>(), &first);
}

}  // namespace
