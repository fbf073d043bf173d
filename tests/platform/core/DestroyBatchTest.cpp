/*
 * Checks what happens when several objects are destroyed in one frame, from their own callbacks or
 * by a scene load. Each object carries a behaviour that writes its name into a shared journal on
 * OnDestroy, so the journal shows who died, how often and in what order. Destroy only queues an
 * object and the next Step carries it out, while DestroyImmediate acts within the call. The tests
 * then compare the journal and the surviving objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/data/DataSceneBuilder.h"

using namespace platform;

namespace {

// Notes its OnDestroy in a shared journal and may take another object with it.
class Mortal : public Behaviour {
public:
    // Must be set before the object dies, as OnDestroy uses it unchecked; Make does so.
    std::vector<std::string>* journal = nullptr;
    GameObject* takeAlong = nullptr;
    void OnDestroy() override {
        // Written before the other object is taken along, so the journal names the destroyer
        // first.
        journal->push_back(gameObject().name());
        if (takeAlong != nullptr)
            engine().DestroyImmediate(takeAlong);
    }
};

class DestroyBatchTest : public ::testing::Test {
public:
    std::vector<std::string> journal;  // declared first: teardown writes into it
    Engine engine;
    void SetUp() override {
        engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
        engine.CreateEmptyScene("Test");
    }
    GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = engine.CreateObject(name, parent ? &parent->transform() : nullptr);
        o.AddComponent<Mortal>()->journal = &journal;
        return o;
    }
    std::vector<std::string> Roots() const {
        std::vector<std::string> names;
        for (Transform* t : engine.activeScene()->roots())
            names.push_back(t->gameObject().name());
        return names;
    }
    static std::vector<std::string> Children(const GameObject& o) {
        std::vector<std::string> names;
        for (GameObject* c : o.childObjects())
            names.push_back(c->name());
        return names;
    }
};

TEST_F(DestroyBatchTest, ManyDestroyedInOneFrameLeaveTheRestInOrder) {
    std::vector<GameObject*> roots;
    for (int i = 0; i < 10; ++i)
        roots.push_back(&Make("R" + std::to_string(i)));
    GameObject& parent = *roots[0];
    std::vector<GameObject*> kids;
    for (int i = 0; i < 6; ++i)
        kids.push_back(&Make("K" + std::to_string(i), &parent));
    // Leaves gaps in the middle, two side by side and one at the end; the children below add one
    // at the front.
    for (int i : {1, 4, 5, 9})
        engine.Destroy(roots[static_cast<size_t>(i)]);
    for (int i : {0, 2, 3})
        engine.Destroy(kids[static_cast<size_t>(i)]);
    engine.Step(0.01);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"R0", "R2", "R3", "R6", "R7", "R8"}));
    EXPECT_EQ(Children(parent), (std::vector<std::string>{"K1", "K4", "K5"}));
    // OnDestroy follows the order of the Destroy calls, here the roots and then the children.
    EXPECT_EQ(journal, (std::vector<std::string>{"R1", "R4", "R5", "R9", "K0", "K2", "K3"}));
    // The store keeps working after it closes its gaps.
    for (int i = 0; i < 20; ++i)
        engine.Destroy(&Make("T" + std::to_string(i)));
    engine.Step(0.01);
    // The twenty short-lived objects are gone and the six survivors are untouched.
    EXPECT_EQ(Roots().size(), 6u);
    EXPECT_NE(engine.Find("R8"), nullptr);
}

TEST_F(DestroyBatchTest, AChildAndItsParentDestroyedTogetherDieOnce) {
    GameObject& parent = Make("P");
    GameObject& child = Make("C", &parent);
    // The child is queued itself and again as part of its parent's subtree, yet must be journalled
    // once.
    engine.Destroy(&child);
    engine.Destroy(&parent);
    engine.Step(0.01);
    EXPECT_EQ(journal, (std::vector<std::string>{"C", "P"}));
    GameObject& p2 = Make("P2");
    GameObject& c2 = Make("C2", &p2);
    // The same pair with the parent queued first: now the parent's OnDestroy comes before the
    // child's.
    engine.Destroy(&p2);
    engine.Destroy(&c2);
    engine.Step(0.01);
    EXPECT_EQ(journal, (std::vector<std::string>{"C", "P", "P2", "C2"}));
    EXPECT_TRUE(Roots().empty());
}

TEST_F(DestroyBatchTest, AnOnDestroyMayDestroyOthersInsideAndOutsideTheBatch) {
    GameObject& a = Make("A");
    GameObject& b = Make("B");
    GameObject& outsider = Make("Outsider");
    Make("Kept");
    // A chain: A's callback destroys B, which is already queued, and B's callback destroys
    // Outsider, which never was. Each must appear in the journal once.
    a.GetComponent<Mortal>()->takeAlong = &b;  // b is in the same batch
    b.GetComponent<Mortal>()->takeAlong = &outsider;
    Ref<GameObject> refB(&b), refOut(&outsider);
    engine.Destroy(&a);
    engine.Destroy(&b);
    engine.Step(0.01);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "Outsider"}));
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refOut);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Kept"}));
}

TEST_F(DestroyBatchTest, ASceneLoadUnloadsEveryObjectOnce) {
    GameObject& p = Make("P");
    Make("C", &p);
    Make("Q");
    ASSERT_TRUE(engine.LoadSceneFromJson(R"({"name": "Next", "objects": [{"name": "Fresh"}]})"));
    // No Step is needed, as the load has unloaded the old scene by the time it returns. A child
    // follows its parent and comes before the next root.
    EXPECT_EQ(journal, (std::vector<std::string>{"P", "C", "Q"}));
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Fresh"}));
}

}  // namespace
