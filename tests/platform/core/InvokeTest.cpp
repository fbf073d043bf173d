/*
 * Checks calls scheduled by method name: one-shot, repeating, cancelled, frozen with game time, or
 * dropped with their owner. The test behaviour registers two methods under names, and each writes
 * a mark with its name and the frame number, so the list of marks shows what ran and when. One of
 * them also runs a scripted reaction, which lets a case schedule, cancel or destroy from inside a
 * call. A table covers the simple scripts, each with a fresh scene and behaviour, and separate
 * tests cover the rest.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"

using namespace platform;

namespace {

// A behaviour whose registered operations run a scripted reaction, so each case can say what
// the invoked method does from inside the call.
class Caller : public Behaviour {
public:
    std::vector<std::string> calls;
    std::vector<std::string>* journal = &calls;  // may outlive this behaviour
    std::function<void(Caller&)> onSpawn;
    // Used instead of onSpawn when set: it must outlive a Spawn that destroys this behaviour.
    const std::function<void(Caller&)>* onSpawnOutside = nullptr;

    void Spawn() {
        // The mark comes before the reaction, so a reaction can count the present call, and
        // nothing here touches a member afterwards, when the behaviour may be gone.
        journal->push_back("Spawn@" + std::to_string(engine().time().frameCount));
        if (onSpawnOutside != nullptr)
            (*onSpawnOutside)(*this);
        else if (onSpawn)
            onSpawn(*this);
    }
    void Tick() { journal->push_back("Tick@" + std::to_string(engine().time().frameCount)); }

    static void Reflect(TypeBuilder<Caller>& t) {
        // These strings are the names Invoke looks up; a name not listed here counts as unknown.
        t.Method("Spawn", &Caller::Spawn).Method("Tick", &Caller::Tick);
    }
};

class InvokeTest : public ::testing::Test {
public:
    Engine engine;
    Caller* caller = nullptr;
    void SetUp() override {
        engine.types().Register<Caller>("Caller");
        engine.CreateEmptyScene("Test");
        caller = engine.CreateObject("C").AddComponent<Caller>();
    }
    // Steps `frames` frames of 0.1 s each (frames 1.. in the call marks).
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Step(0.1);
    }
};

// One script: `arrange` schedules before the first frame, `frames` frames then run, and `expected`
// lists the marks with frames counted from 1 within the case.
struct InvokeCase {
    const char* what;
    std::function<void(InvokeTest&)> arrange;
    int frames;
    std::vector<std::string> expected;
};

TEST_F(InvokeTest, DelayedCallsFollowTheirScript) {
    // With frames of 0.1 s, a call runs in the first frame whose time reaches its delay: 0.25 s is
    // passed at 0.3 s, in frame 3.
    const std::vector<InvokeCase> cases = {
        {"a delay of 0 runs on the next frame, once",
         [](InvokeTest& t) { t.caller->Invoke("Spawn", 0); },
         3,
         {"Spawn@1"}},
        {"a delay counts game time",
         [](InvokeTest& t) { t.caller->Invoke("Spawn", 0.25f); },
         4,
         {"Spawn@3"}},
        {"the common re-arm: not invoking inside its own one-shot call, so it schedules again",
         [](InvokeTest& t) {
             // A one-shot call has left the schedule by the time its method runs, so IsInvoking is
             // false and the call is made again 0.2 s later: frames 1, 3 and 5.
             t.caller->onSpawn = [](Caller& c) {
                 if (!c.IsInvoking("Spawn"))
                     c.Invoke("Spawn", 0.2f);
             };
             t.caller->Invoke("Spawn", 0.1f);
         },
         6,
         {"Spawn@1", "Spawn@3", "Spawn@5"}},
        {"a call scheduled from inside an invoked method waits for the next frame",
         [](InvokeTest& t) {
             // A delay of 0 from inside frame 1 means frame 2. Were it run in the same frame, a
             // method that re-arms itself with 0 would never let the frame end.
             t.caller->onSpawn = [](Caller& c) { c.Invoke("Tick", 0); };
             t.caller->Invoke("Spawn", 0);
         },
         3,
         {"Spawn@1", "Tick@2"}},
        {"repeating: first after the delay, then every rate",
         [](InvokeTest& t) { t.caller->InvokeRepeating("Tick", 0.1f, 0.2f); },
         6,
         {"Tick@1", "Tick@3", "Tick@5"}},
        {"a repeating call cancelled from inside stops after that call",
         [](InvokeTest& t) {
             t.caller->onSpawn = [](Caller& c) {
                 EXPECT_TRUE(c.IsInvoking("Spawn")) << "a repeating call is still scheduled";
                 // The present call is already in the list, so this cancels during the second one.
                 if (c.calls.size() == 2)
                     c.CancelInvoke("Spawn");
             };
             t.caller->InvokeRepeating("Spawn", 0.1f, 0.1f);
         },
         6,
         {"Spawn@1", "Spawn@2"}},
        {"cancelling one method from inside another leaves the others",
         [](InvokeTest& t) {
             // Takes out both pending Ticks: the one due later in this same frame and the one due
             // in frame 3.
             t.caller->onSpawn = [](Caller& c) { c.CancelInvoke("Tick"); };
             t.caller->Invoke("Spawn", 0);
             t.caller->Invoke("Tick", 0.05f);  // due in frame 1 too, after Spawn
             t.caller->Invoke("Tick", 0.25f);
         },
         4,
         {"Spawn@1"}},
        {"cancelling everything from inside drops calls due in the same frame",
         [](InvokeTest& t) {
             // Without a name it drops the whole schedule, including the Tick that was to follow
             // in this frame.
             t.caller->onSpawn = [](Caller& c) { c.CancelInvoke(); };
             t.caller->Invoke("Spawn", 0);
             t.caller->InvokeRepeating("Tick", 0, 0.1f);
         },
         3,
         {"Spawn@1"}},
        {"a disabled behaviour still gets its delayed calls",
         [](InvokeTest& t) {
             t.caller->Invoke("Spawn", 0.1f);
             t.caller->SetEnabled(false);
         },
         2,
         {"Spawn@1"}},
        {"so does one on an inactive object",
         [](InvokeTest& t) {
             t.caller->Invoke("Spawn", 0.1f);
             t.caller->gameObject().SetActive(false);
         },
         2,
         {"Spawn@1"}},
        {"an unknown method is reported, not called, and nothing else breaks",
         [](InvokeTest& t) {
             t.caller->Invoke("Nothing", 0);
             // Scheduled behind the unknown name, so its mark shows that the failure does not hold
             // up later calls.
             t.caller->Invoke("Tick", 0);
         },
         2,
         {"Tick@1"}},
    };
    for (const InvokeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene and a new caller for each row, so neither pending calls nor marks carry
        // over.
        engine.CreateEmptyScene("Test");
        caller = engine.CreateObject("C").AddComponent<Caller>();
        // The frame counter runs on across rows, so its value here is taken off each mark: with a
        // first frame of 11, Spawn@12 becomes Spawn@1.
        const int64_t first = engine.time().frameCount;
        c.arrange(*this);
        Run(c.frames);
        // Frame numbers in the marks are relative to the case's first frame.
        std::vector<std::string> relative;
        for (const std::string& mark : caller->calls) {
            const size_t at = mark.find('@');
            relative.push_back(mark.substr(0, at + 1) +
                               std::to_string(std::stoll(mark.substr(at + 1)) - first));
        }
        EXPECT_EQ(relative, c.expected);
    }
}

TEST_F(InvokeTest, IsInvokingTellsWhatIsScheduled) {
    EXPECT_FALSE(caller->IsInvoking("Spawn"));
    caller->Invoke("Spawn", 1);
    EXPECT_TRUE(caller->IsInvoking("Spawn"));
    EXPECT_FALSE(caller->IsInvoking("Tick"));
    caller->CancelInvoke("Spawn");
    EXPECT_FALSE(caller->IsInvoking("Spawn"));
    caller->InvokeRepeating("Tick", 0, 0.1f);
    Run(3);
    EXPECT_TRUE(caller->IsInvoking("Tick")) << "a repeating call stays scheduled";
    caller->CancelInvoke();
    EXPECT_FALSE(caller->IsInvoking("Tick"));
}

TEST_F(InvokeTest, TimeScaleZeroFreezesDelaysAndRepeats) {
    // Spawn is scheduled before Tick and its mark is expected first, although Tick has the shorter
    // delay: within a frame the calls follow the order of scheduling.
    caller->Invoke("Spawn", 0.1f);
    caller->InvokeRepeating("Tick", 0, 0.1f);
    Run(1);  // frame 1: Tick and Spawn are due
    engine.SetTimeScale(0);
    Run(5);
    EXPECT_EQ(caller->calls, (std::vector<std::string>{"Spawn@1", "Tick@1"}))
        << "no game time passes, so nothing more falls due";
    engine.SetTimeScale(1);
    Run(1);
    // Frozen frames still count: 1 before the freeze, 5 during it and 1 after make frame 7.
    EXPECT_EQ(caller->calls.back(), "Tick@7");
}

TEST_F(InvokeTest, DestroyingTheOwnerDropsItsCallsEvenFromInsideOne) {
    const Ref<Caller> ref(caller);
    // Lives in the test and not in the behaviour, so the running function is not destroyed along
    // with its caller.
    const std::function<void(Caller&)> destroySelf = [&](Caller& c) {
        engine.DestroyImmediate(&c.gameObject());
        EXPECT_FALSE(ref) << "gone at once";
    };
    caller->onSpawnOutside = &destroySelf;
    Caller* other = engine.CreateObject("D").AddComponent<Caller>();
    caller->Invoke("Spawn", 0);
    caller->InvokeRepeating("Tick", 0, 0.1f);
    // A neighbour with calls due in the same frames: it must miss none when the first caller
    // vanishes in the middle of frame 1.
    other->InvokeRepeating("Tick", 0, 0.1f);
    Run(3);
    EXPECT_EQ(other->calls, (std::vector<std::string>{"Tick@1", "Tick@2", "Tick@3"}));
    std::vector<std::string> journal;
    Caller* third = engine.CreateObject("E").AddComponent<Caller>();
    // Kept outside the behaviour, as the marks are read after it has been destroyed.
    third->journal = &journal;
    third->InvokeRepeating("Tick", 0, 0.1f);
    // Three frames have already run, so the first Tick falls in frame 4.
    Run(1);
    engine.Destroy(&third->gameObject());
    Run(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"Tick@4", "Tick@5"}))
        << "made in the frame of the Destroy call (it takes effect at the end), never after";
}

}  // namespace
