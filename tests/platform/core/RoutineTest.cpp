/*
 * Checks when coroutines started on a behaviour resume, and what ends them early. Runner's
 * routines append a mark as they pass each point, some with the frame number, and the tests step
 * the engine by fixed amounts and compare the marks. Two objects can matter to one routine: the
 * component that started it, which owns it, and the one whose method it is, whose members it uses
 * after a wait. Losing either one ends it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace platform;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> marks;

    // The number in the second mark is the frame in which the wait ended, so a test can tell a
    // late wake-up from a punctual one.
    Routine Seconds(float s) {
        marks.push_back("begin");
        co_await WaitForSeconds{s};
        marks.push_back("after " + std::to_string(engine().time().frameCount));
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime{s};
        marks.push_back("real");
    }
    // Goes through three frame-bound waits in turn. The end-of-frame wait finishes in the same
    // frame as the next-frame wait before it, while the last one needs a fixed step and so depends
    // on the time scale.
    Routine Frames() {
        co_await NextFrame{};
        marks.push_back("frame " + std::to_string(engine().time().frameCount));
        co_await EndOfFrame{};
        marks.push_back("eof " + std::to_string(engine().time().frameCount));
        co_await NextFixedStep{};
        marks.push_back("fixed");
    }
    // Keeps the pointer, not the value, so the flag must live as long as the routine may still be
    // polled.
    Routine Until(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        marks.push_back("until");
    }
    Routine Child() {
        co_await WaitForSeconds{0.1f};
        marks.push_back("child");
    }
    // Waiting on another routine resumes this one in the frame in which the child ends, with no
    // extra frame between.
    Routine Parent() {
        co_await Child();
        marks.push_back("parent");
    }
    Routine Instant() {
        marks.push_back("instant");
        // Makes the function a coroutine although it has no wait.
        co_return;
    }
    // Stopping does not cut off the code that is running; it takes hold at the following co_await,
    // from which the routine is not resumed.
    Routine StopsItself() {
        marks.push_back("before");
        StopAllCoroutines();
        co_await NextFrame{};
        marks.push_back("never");
    }
};

// A routine written on another object: it is bound to that object and dies with it.
class Target : public Behaviour {
public:
    // Points to a counter in the test, so it can still be read once the component is gone.
    int* hits = nullptr;
    Routine Later() {
        co_await WaitForSeconds{1};
        ++*hits;
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    Runner* runner = nullptr;
    void SetUp() override {
        engine.CreateEmptyScene("Test");
        runner = engine.CreateObject("R").AddComponent<Runner>();
    }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i)
            engine.Step(dt);
    }
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitAndResumesOnTheFirstFrameAtOrAfterTheDueTime) {
    runner->StartCoroutine(runner->Seconds(0.25f));
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"begin"}));
    Frames(2);  // frames 1 and 2: 0.2 s
    EXPECT_EQ(runner->marks.size(), 1u);
    Frames(1);  // frame 3 reaches 0.3 s
    EXPECT_EQ(runner->marks.back(), "after 3");
}

TEST_F(RoutineTest, WaitForZeroSecondsWaitsOneFrame) {
    // A wait of zero still suspends: the second mark appears in the next frame, not inside
    // StartCoroutine.
    runner->StartCoroutine(runner->Seconds(0));
    EXPECT_EQ(runner->marks.size(), 1u);
    Frames(1);
    EXPECT_EQ(runner->marks.back(), "after 1");
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaitsButNotRealtimeOrFrameWaits) {
    engine.SetTimeScale(0);
    runner->StartCoroutine(runner->Seconds(0.1f));
    runner->StartCoroutine(runner->Realtime(0.1f));
    runner->StartCoroutine(runner->Frames());
    Frames(5);
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"begin", "real", "frame 1", "eof 1"}))
        << "game-time and fixed-step waits stand still";
    // In frame 6 game time moves again by 0.1 s. The fixed step comes early in the frame, so
    // "fixed" is marked before "after 6".
    engine.SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(runner->marks,
              (std::vector<std::string>{"begin", "real", "frame 1", "eof 1", "fixed", "after 6"}));
}

TEST_F(RoutineTest, WaitUntilIsCheckedEveryFrame) {
    bool flag = false;
    runner->StartCoroutine(runner->Until(&flag));
    Frames(3);
    EXPECT_TRUE(runner->marks.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, AParentWaitsForItsChild) {
    runner->StartCoroutine(runner->Parent());
    Frames(1);
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"child", "parent"}));
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatNeverWaitsLeavesNoHandle) {
    // The routine has already finished when StartCoroutine returns, so there is nothing left to
    // stop and the handle is empty.
    RoutineHandle h = runner->StartCoroutine(runner->Instant());
    EXPECT_FALSE(h);
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"instant"}));
}

TEST_F(RoutineTest, StoppedDeactivatedAndDestroyedOwnersEndTheirRoutines) {
    RoutineHandle h = runner->StartCoroutine(runner->Seconds(0.1f));
    runner->StopCoroutine(h);
    runner->StopCoroutine(h);  // a stale handle does nothing
    Frames(2);
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"begin"}));

    // Adds a second "begin". Were the routine to survive the switch off and on, an "after" mark
    // would make the size 3.
    runner->StartCoroutine(runner->Seconds(0.1f));
    runner->gameObject().SetActive(false);
    runner->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(runner->marks.size(), 2u)
        << "deactivation stops routines; reactivation does not restart them";

    runner->StartCoroutine(runner->Seconds(0.1f));
    engine.Destroy(&runner->gameObject());
    // Destruction happens at the end of the first of these frames. From then on runner points to a
    // dead object, so the check below asks the engine and not the runner.
    Frames(3);
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, ARoutineStoppingItselfEndsAtItsNextWait) {
    runner->StartCoroutine(runner->StopsItself());
    Frames(2);
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"before"}));
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, ARoutineRunByOneComponentStopsWhenTheObjectItWasWrittenOnIsDestroyed) {
    int hits = 0;
    GameObject& other = engine.CreateObject("T");
    auto* target = other.AddComponent<Target>();
    target->hits = &hits;
    runner->StartCoroutine(target->Later());  // owned by runner, bound to target
    engine.Destroy(&other);
    // 1.5 s, well past the 1 s wait, so a routine that was still alive would have counted.
    Frames(15);
    EXPECT_EQ(hits, 0) << "resuming would touch a destroyed object";
    EXPECT_EQ(engine.routines().activeCount(), 0u);

    // The counterpart: with its target alive the same routine does count, which shows that the
    // zero above came from the destruction.
    GameObject& kept = engine.CreateObject("T2");
    auto* alive = kept.AddComponent<Target>();
    alive->hits = &hits;
    runner->StartCoroutine(alive->Later());
    Frames(15);
    EXPECT_EQ(hits, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    runner->gameObject().SetActive(false);
    // Calling Seconds merely creates the routine; its body runs from StartCoroutine. A refusal
    // therefore leaves not even the "begin" mark.
    EXPECT_FALSE(runner->StartCoroutine(runner->Seconds(0.1f)));
    EXPECT_TRUE(runner->marks.empty());
}

}  // namespace
