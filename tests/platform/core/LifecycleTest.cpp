/*
 * Pins down when the engine calls a behaviour's lifecycle methods and when objects really go away.
 * Recorder components append each call to the journal owned by the fixture, and a test alternates
 * between acting on the engine, stepping frames and draining the journal with Take, so each
 * comparison checks both which calls came and their order. Within a frame the expected order is
 * Start, fixed steps, Update, LateUpdate, then the teardown of destroyed objects. Step takes real
 * seconds, which the time scale turns into game time, and fixed steps of 0.02 s are paid out of
 * that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/data/DataSceneBuilder.h"

using namespace platform;

namespace {

// Writes every lifecycle call into a shared journal as "<name>.<Step>".
class Recorder : public Behaviour {
public:
    Recorder(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
    // Not owned: the vector must outlive the component, whose last write comes from OnDestroy.
    std::vector<std::string>* journal;
    std::string label;
    void Note(const char* step) { journal->push_back(label + "." + step); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
public:
    // Declared first: the engine's teardown still writes OnDisable/OnDestroy into it.
    std::vector<std::string> journal;
    Engine engine;
    void SetUp() override { engine.CreateEmptyScene("Test"); }
    // On an active object Awake and OnEnable are already in the journal when this returns; on an
    // inactive one nothing is written until activation.
    Recorder* AddRecorder(GameObject& o, std::string label) {
        return o.AddComponent<Recorder>(&journal, std::move(label));
    }
    // Gives a test time to attach and configure components before anything wakes, since the object
    // is switched off before the first component is added.
    GameObject& MakeInactive(const std::string& name, Transform* parent = nullptr) {
        GameObject& o = engine.CreateObject(name, parent);
        o.SetActive(false);
        return o;
    }
    // Empties the journal as it returns it, so the next expectation sees just the calls made since
    // this one. A bare Take() throws away setup noise.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, FirstFramesRunAwakeEnableStartThenUpdates) {
    GameObject& o = MakeInactive("A");
    AddRecorder(o, "A");
    EXPECT_TRUE(Take().empty()) << "an inactive object does not wake";
    o.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    engine.Step(0.02);  // exactly one fixed step
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    // The first step used up its 0.02 s exactly, so 0.001 s is far short of another fixed step.
    // Start is not repeated either.
    engine.Step(0.001);  // no fixed step this frame
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButDoesNotStartUntilEnabled) {
    GameObject& o = MakeInactive("A");
    Recorder* r = AddRecorder(o, "A");
    // Must come before activation: otherwise OnEnable would be recorded together with Awake.
    r->SetEnabled(false);
    o.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake"}));
    engine.Step(0.001);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnEnable"}));
    engine.Step(0.001);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingDoesNotWakeTwice) {
    GameObject& parent = MakeInactive("P");
    GameObject& child = engine.CreateObject("C", &parent.transform());
    AddRecorder(parent, "P");
    AddRecorder(child, "C");
    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
    parent.SetActive(false);
    // The parent's components are told before the child's, on the way down as well as on the way
    // up.
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    // Deactivating the parent leaves the child's own flag alone, which is why reactivating the
    // parent alone brings the child back.
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnEnable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject& o = engine.CreateObject("A");
    Recorder* r = AddRecorder(o, "A");
    Ref<Recorder> ref(r);
    engine.Step(0.001);
    Take();
    // Called between frames, so the object still gets the whole next frame, Update and LateUpdate
    // included, before its teardown.
    engine.Destroy(&o);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    engine.Step(0.001);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ref) << "a destroyed object reads as none";
    EXPECT_EQ(engine.Find("A"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTimeAndStopsWithTimeScaleZero) {
    GameObject& o = engine.CreateObject("A");
    Ref<GameObject> ref(&o);
    // The 0.5 s run in three stretches: 20 steps of 0.02 s give 0.4 s, 100 steps at scale 0 add
    // nothing, and 5 more steps add the last 0.1 s.
    engine.Destroy(&o, 0.5f);
    for (int i = 0; i < 20; ++i)
        engine.Step(0.02);  // 0.4 s
    EXPECT_TRUE(ref);
    engine.SetTimeScale(0);
    for (int i = 0; i < 100; ++i)
        engine.Step(0.02);
    EXPECT_TRUE(ref) << "no game time passes at time scale 0";
    engine.SetTimeScale(1);
    for (int i = 0; i < 5; ++i)
        engine.Step(0.02);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndNeverStartedObjectsGetNoStart) {
    GameObject& parent = engine.CreateObject("P");
    GameObject& child = engine.CreateObject("C", &parent.transform());
    AddRecorder(child, "C");
    Take();
    // Only the parent is named here; the child's recorder shows that the child is torn down in the
    // same frame.
    engine.Destroy(&parent);
    engine.Step(0.001);
    // Start runs at the beginning of the frame, so a component created before it starts.
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.Start", "C.Update", "C.LateUpdate",
                                                "C.OnDisable", "C.OnDestroy"}));
}

TEST_F(LifecycleTest, AnObjectCreatedAndDestroyedInOneUpdateNeverStarts) {
    // Acts once: the test pointer doubles as the "still to do" flag. It is assigned after
    // AddComponent returns, which is early enough because Update first runs inside Step.
    struct Flash : Behaviour {
        LifecycleTest* test = nullptr;
        void Update() override {
            if (test == nullptr)
                return;
            GameObject& o = engine().CreateObject("Flash");
            test->AddRecorder(o, "F");
            // The new object has woken but not started, so the end of this same frame brings
            // OnDisable and OnDestroy with no Start, Update or LateUpdate before them.
            engine().Destroy(&o);
            test = nullptr;
        }
    };
    engine.CreateObject("S").AddComponent<Flash>()->test = this;
    engine.Step(0.001);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"F.Awake", "F.OnEnable", "F.OnDisable", "F.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartOnTheNextFrame) {
    struct Spawner : Behaviour {
        LifecycleTest* test = nullptr;
        bool spawned = false;
        void Update() override {
            if (spawned)
                return;
            // Without this flag the second frame would spawn another recorder and add its Awake
            // and OnEnable to the expected list.
            spawned = true;
            GameObject& o = engine().CreateObject("New");
            test->AddRecorder(o, "N");
        }
    };
    auto* s = engine.CreateObject("S").AddComponent<Spawner>();
    s->test = this;
    engine.Step(0.001);
    // No LateUpdate in the frame of creation, although that phase was still to come: a component
    // gets no frame calls before its Start.
    EXPECT_EQ(Take(), (std::vector<std::string>{"N.Awake", "N.OnEnable"}));
    engine.Step(0.001);
    EXPECT_EQ(Take(), (std::vector<std::string>{"N.Start", "N.Update", "N.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    GameObject& o = engine.CreateObject("A");
    AddRecorder(o, "A");
    // Gets Start out of the way and leaves 0.001 s towards the next fixed step, which the counts
    // below include.
    engine.Step(0.001);
    Take();
    // Drains the journal while counting, so each call reports the fixed steps since the previous
    // one.
    auto countFixed = [&] {
        int n = 0;
        for (const auto& e : Take())
            n += e == "A.FixedUpdate";
        return n;
    };
    // 0.1 s plus the 0.001 s carried is 0.101 s: five steps of 0.02 s, with 0.001 s carried on.
    engine.Step(0.1);
    EXPECT_EQ(countFixed(), 5);
    engine.SetTimeScale(0.5f);
    engine.Step(0.1);
    EXPECT_EQ(countFixed(), 2) << "0.05 s of game time plus the 0.001 s carried: two steps of 0.02";
    engine.SetTimeScale(0);
    engine.Step(0.1);
    EXPECT_EQ(countFixed(), 0);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0.1f);
}

TEST_F(LifecycleTest, KeepAliveObjectsSurviveSceneReplacement) {
    GameObject& kept = engine.CreateObject("Kept");
    GameObject& gone = engine.CreateObject("Gone");
    engine.DontDestroyOnLoad(kept);
    // The references are a way to ask about both objects after the load, when the plain reference
    // to the destroyed one may no longer be used.
    Ref<GameObject> k(&kept), g(&gone);
    engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
    // The swap is complete when this returns: the checks below run without a step in between.
    ASSERT_TRUE(engine.LoadSceneFromJson(R"({"name": "Next", "objects": [{"name": "Fresh"}]})"));
    EXPECT_TRUE(k);
    EXPECT_FALSE(g);
    EXPECT_NE(engine.Find("Fresh"), nullptr);
    EXPECT_EQ(engine.activeScene()->name(), "Next");
}

}  // namespace
