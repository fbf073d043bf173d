/*
 * Checks the lists the engine keeps of enabled, active components of a type: who is in them, in
 * what order, and what a walk sees when members come and go under it. Small behaviours serve as
 * members, and the tests change the scene through the engine and compare the names in the list.
 * The later tests cover which frame passes a behaviour takes part in, and compile-time checks pin
 * which calls are open to outside code.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace platform;

namespace {

class Lamp : public Behaviour {};
class Spotlight : public Lamp {};
class Plate : public Component {};  // a plain component: always enabled

// Looks for its neighbours the moment it wakes, as singletons and managers do.
class Seeker : public Behaviour {
public:
    // Stays null if Awake finds no Lamp, which is how a wake-up that comes too early would show.
    Lamp* seen = nullptr;
    void Awake() override { seen = engine().FindObjectOfType<Lamp>(); }
};

class ActiveListTest : public ::testing::Test {
public:
    Engine engine;
    void SetUp() override { engine.CreateEmptyScene("Test"); }
    // Gives the owners' names in walk order, so one comparison checks membership and order
    // together.
    std::vector<std::string> Names(const ActiveList<Lamp>& list) {
        std::vector<std::string> names;
        for (Lamp* l : list)
            names.push_back(l->gameObject().name());
        return names;
    }
};

TEST_F(ActiveListTest, MembersAreTheEnabledAndActiveOnesOfTheKindAndItsSubkinds) {
    // Asked for before any lamp exists and held by reference throughout, so each change below has
    // to show up in this same list.
    const ActiveList<Lamp>& lamps = engine.Active<Lamp>();
    Lamp* a = engine.CreateObject("A").AddComponent<Lamp>();
    engine.CreateObject("B").AddComponent<Spotlight>();
    GameObject& parent = engine.CreateObject("P");
    engine.CreateObject("C", &parent.transform()).AddComponent<Lamp>();
    engine.CreateObject("D").AddComponent<Plate>();
    EXPECT_EQ(Names(lamps), (std::vector<std::string>{"A", "B", "C"}));

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    // The steps build on one another: each expected list starts from what the previous step left.
    // A, for example, leaves the front when disabled and comes back behind C, and C later does the
    // same behind A.
    const std::vector<Step> steps = {
        {"disabling leaves", [&] { a->SetEnabled(false); }, {"B", "C"}},
        {"re-enabling joins at the end", [&] { a->SetEnabled(true); }, {"B", "C", "A"}},
        {"deactivating a parent takes its subtree out",
         [&] { parent.SetActive(false); },
         {"B", "A"}},
        {"reactivating brings it back", [&] { parent.SetActive(true); }, {"B", "A", "C"}},
        {"a doomed member is skipped at once",
         [&] { engine.Destroy(&parent.transform().GetChild(0)->gameObject()); },
         {"B", "A"}},
        {"and gone after the frame", [&] { engine.Step(0.01); }, {"B", "A"}},
        {"a component destroyed alone leaves", [&] { engine.DestroyImmediate(a); }, {"B"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(Names(lamps), s.expected);
    }
    // Only B's Spotlight is left. The second count includes inactive components, so it shows that
    // the lamps of A and C are destroyed and not merely switched off.
    EXPECT_EQ(engine.FindObjectsOfType<Lamp>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Lamp>(true).size(), 1u);
    EXPECT_EQ(engine.Active<Plate>().first()->gameObject().name(), "D");
}

TEST_F(ActiveListTest, AListAskedForLateIsFilledFromTheSceneAndInactiveOnesStayOut) {
    engine.CreateObject("On").AddComponent<Lamp>();
    GameObject& off = engine.CreateObject("Off");
    off.AddComponent<Lamp>();
    off.SetActive(false);
    // The first request for this list comes after both lamps exist, so it has to be filled from
    // the scene and leave out the inactive one.
    EXPECT_EQ(Names(engine.Active<Lamp>()), (std::vector<std::string>{"On"}));
    EXPECT_EQ(engine.FindObjectsOfType<Lamp>(true).size(), 2u) << "includeInactive still sees all";
}

TEST_F(ActiveListTest, AnAwakeFindsTheComponentsOfItsOwnObject) {
    GameObject& o = engine.CreateObject("O");
    // Made inactive first so that the Seeker does not wake when it is added, before its neighbour
    // is there.
    o.SetActive(false);
    Seeker* seeker = o.AddComponent<Seeker>();
    Lamp* lamp = o.AddComponent<Lamp>();
    // Activation must list the Lamp before it runs the Seeker's Awake, although the Seeker was
    // added first.
    o.SetActive(true);
    EXPECT_EQ(seeker->seen, lamp);
}

TEST_F(ActiveListTest, AWalkSurvivesMembersLeavingAndJoiningUnderIt) {
    std::vector<Lamp*> all;
    for (const char* name : {"A", "B", "C"})
        all.push_back(engine.CreateObject(name).AddComponent<Lamp>());
    std::vector<std::string> visited;
    for (Lamp* l : engine.Active<Lamp>()) {
        visited.push_back(l->gameObject().name());
        // Changes the list once, while the walk stands on A. B is still ahead at that moment and
        // must be skipped; New joins behind the end the walk started with and must not be visited.
        if (visited.size() == 1) {
            all[1]->SetEnabled(false);                        // leaves before it is reached
            engine.CreateObject("New").AddComponent<Lamp>();  // joins past this walk's end
        }
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"A", "C"}));
    engine.Step(0.01);  // closes the gap
    EXPECT_EQ(Names(engine.Active<Lamp>()), (std::vector<std::string>{"A", "C", "New"}));
}

// Counts the frame steps a behaviour gets.
class OnlyLate : public Behaviour {
public:
    int late = 0;
    void LateUpdate() override { ++late; }
};
// Overrides Update itself and inherits the LateUpdate override, so it belongs in both passes.
class Derived : public OnlyLate {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(ActiveListTest, ABehaviourStaysOnlyInThePassesItOverrides) {
    auto* late = engine.CreateObject("L").AddComponent<OnlyLate>();
    auto* derived = engine.CreateObject("D").AddComponent<Derived>();
    for (int i = 0; i < 3; ++i)
        engine.Step(0.02);
    EXPECT_EQ(late->late, 3);
    EXPECT_EQ(derived->updates, 3);
    EXPECT_EQ(derived->late, 3) << "an override in a base class counts";
    EXPECT_FALSE(late->UsesPass(FramePass::Update));
    EXPECT_FALSE(late->UsesPass(FramePass::FixedUpdate));
    EXPECT_TRUE(late->UsesPass(FramePass::LateUpdate));
    EXPECT_TRUE(derived->UsesPass(FramePass::Update));
    // Switching off and on takes the behaviour out and back in. What is known about its passes
    // must survive that, and it must rejoin LateUpdate, which brings its count from 3 to 4.
    late->SetEnabled(false);
    late->SetEnabled(true);
    engine.Step(0.02);
    EXPECT_FALSE(late->UsesPass(FramePass::Update)) << "found out once, for good";
    EXPECT_EQ(late->late, 4);
}

// Update, LateUpdate and FixedUpdate belong to behaviours: a plain component is never ticked,
// so it cannot declare them. Engine internals are not reachable from outside.
template <class T>
concept HasFrameSteps = requires(T& t) {
    t.Update();
    t.LateUpdate();
    t.FixedUpdate();
};
// Access is part of the check: since E is a template parameter, a member that cannot be reached
// from here makes the concept false instead of stopping the build.
template <class E>
concept ReachesInternals = requires(E& e, Component& c, GameObject& o) {
    e.RegisterComponent(c);
    e.ActivationChanged(o);
};
static_assert(HasFrameSteps<Behaviour>);
static_assert(!HasFrameSteps<Component>);
static_assert(!ReachesInternals<Engine>);

}  // namespace
