// Contact notifications while the objects that touch come and go: every Exit answers an Enter
// the same listener heard about the same object, and nothing reaches a listener that has left.

#include <memory>
#include <set>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// What the ledgers saw; shared so it outlives the engine that sends to it.
struct Tally {
    std::map<std::string, int> open;  // "listener:Other" -> enters minus exits
    std::vector<std::string> faults;
    std::set<std::string> left;  // listeners that were disabled or destroyed
    int notifications = 0;
};

// Counts contacts per other object and notes the notifications that must never happen.
class Ledger : public Behaviour {
public:
    Ledger(std::shared_ptr<Tally> tally, std::string label)
        : m_tally(std::move(tally)), m_label(std::move(label)) {}
    void OnEnable() override {
        m_left = false;
        m_tally->left.erase(m_label);
    }
    void OnDisable() override {
        m_left = true;
        m_tally->left.insert(m_label);
    }
    void OnCollisionEnter(const Collision& c) override { Note("Enter", c, +1); }
    void OnCollisionStay(const Collision& c) override { Note("Stay", c, 0); }
    void OnCollisionExit(const Collision& c) override { Note("Exit", c, -1); }

private:
    void Note(const char* what, const Collision& c, int delta) {
        ++m_tally->notifications;
        const std::string other = c.gameObject() != nullptr ? c.gameObject()->name() : "<gone>";
        const std::string line = m_label + "." + what + ":" + other;
        if (m_left)
            m_tally->faults.push_back(line + " after the listener left");
        if (delta >= 0 && c.gameObject() == nullptr)
            m_tally->faults.push_back(line + " about a collider that is gone");
        int& open = m_tally->open[m_label + ":" + other];
        if (delta == 0 && open <= 0)
            m_tally->faults.push_back(line + " without an Enter");
        open += delta;
        if (open < 0)
            m_tally->faults.push_back(line + " without an Enter");
    }
    std::shared_ptr<Tally> m_tally;
    std::string m_label;
    bool m_left = false;
};

class ContactLifetimeTest : public PhysicsFixture {
public:
    std::shared_ptr<Tally> tally = std::make_shared<Tally>();

    GameObject& ListenedGround() {
        GameObject& g = Ground();
        g.AddComponent<Ledger>(tally, "ground");
        return g;
    }
    // A dynamic body on its own object with two solid child parts, resting on the ground.
    GameObject& Crate() {
        GameObject& root = engine.CreateObject("Crate");
        root.transform().SetPosition({0, 0.6f, 0});
        root.AddComponent<Rigidbody>();
        root.AddComponent<Ledger>(tally, "crate");
        GameObject& box = engine.CreateObject("Box", &root.transform());
        box.AddComponent<BoxCollider>();
        box.AddComponent<Ledger>(tally, "box");
        GameObject& ball = engine.CreateObject("Ball", &root.transform());
        ball.transform().SetLocalPosition({1.5f, 0, 0});
        ball.AddComponent<SphereCollider>();
        ball.AddComponent<Ledger>(tally, "ball");
        return root;
    }
    int Open(const std::string& key) { return tally->open.count(key) ? tally->open[key] : 0; }
};

enum class Leave { Destroy, DestroyImmediate, Deactivate };
enum class First { Ground, CrateRoot, CrateParts, CrateBody };  // CrateBody: its Rigidbody

struct OrderCase {
    const char* name;
    First first;
    Leave how;
};

class ContactLifetimeOrderTest : public ContactLifetimeTest,
                                 public ::testing::WithParamInterface<OrderCase> {
public:
    void Remove(Object& o) {
        switch (GetParam().how) {
            case Leave::Destroy:
                engine.Destroy(&o);
                break;
            case Leave::DestroyImmediate:
                engine.DestroyImmediate(&o);
                break;
            case Leave::Deactivate:
                dynamic_cast<GameObject&>(o).SetActive(false);
                break;
        }
    }
};

TEST_P(ContactLifetimeOrderTest, CompoundBodyAndGroundLeaveInAnyOrder) {
    const OrderCase& k = GetParam();
    GameObject& ground = ListenedGround();
    GameObject& crate = Crate();
    GameObject& box = *engine.Find("Crate/Box");
    GameObject& ball = *engine.Find("Crate/Ball");
    Steps(30);
    // Each part touches the ground: the crate hears both, the ground hears the crate twice.
    ASSERT_EQ(Open("crate:Ground"), 2);
    ASSERT_EQ(Open("box:Ground"), 1);
    ASSERT_EQ(Open("ball:Ground"), 1);
    ASSERT_EQ(Open("ground:Crate"), 2);

    switch (k.first) {
        case First::Ground:
            Remove(ground);
            break;
        case First::CrateRoot:
            Remove(crate);
            break;
        case First::CrateParts:
            // The parts go before the body's object in the same frame.
            Remove(box);
            Remove(ball);
            Remove(crate);
            break;
        case First::CrateBody:
            Remove(*crate.GetComponent<Rigidbody>());
            break;
    }
    Steps(2);
    if (k.first == First::Ground) {
        for (const char* key : {"crate:Ground", "box:Ground", "ball:Ground"})
            EXPECT_EQ(Open(key), 0) << key;
        Remove(crate);
    } else {
        EXPECT_EQ(Open("ground:Crate"), 0);
        if (k.first == First::CrateBody) {
            // The parts stay as static colliders, which never touch the static ground.
            for (const char* key : {"crate:Ground", "box:Ground", "ball:Ground"})
                EXPECT_EQ(Open(key), 0) << key;
        }
        Remove(ground);
    }
    Steps(2);
    EXPECT_EQ(tally->faults, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ContactLifetimeOrderTest,
    ::testing::Values(OrderCase{"GroundDestroyed", First::Ground, Leave::Destroy},
                      OrderCase{"GroundDestroyedAtOnce", First::Ground, Leave::DestroyImmediate},
                      OrderCase{"GroundDeactivated", First::Ground, Leave::Deactivate},
                      OrderCase{"RootDestroyed", First::CrateRoot, Leave::Destroy},
                      OrderCase{"RootDestroyedAtOnce", First::CrateRoot, Leave::DestroyImmediate},
                      OrderCase{"RootDeactivated", First::CrateRoot, Leave::Deactivate},
                      OrderCase{"PartsDestroyed", First::CrateParts, Leave::Destroy},
                      OrderCase{"PartsDestroyedAtOnce", First::CrateParts, Leave::DestroyImmediate},
                      OrderCase{"PartsDeactivated", First::CrateParts, Leave::Deactivate},
                      OrderCase{"BodyDestroyed", First::CrateBody, Leave::Destroy},
                      OrderCase{"BodyDestroyedAtOnce", First::CrateBody, Leave::DestroyImmediate}),
    [](const auto& info) { return std::string(info.param.name); });

// Handlers that end the contact they are told about, from either side of it.
struct MischiefCase {
    const char* name;
    bool onGround;       // the handler sits on the ground (else on the falling ball)
    bool destroyTarget;  // destroy at once (else deactivate)
    bool targetIsSelf;   // what it removes: its own object (else the other side's)
};

class ContactLifetimeMischiefTest : public ContactLifetimeTest,
                                    public ::testing::WithParamInterface<MischiefCase> {};

TEST_P(ContactLifetimeMischiefTest, HandlerEndingTheContactLeavesNoHalfPairs) {
    const MischiefCase& k = GetParam();
    struct Mischief : Behaviour {
        bool destroy = false;
        bool self = false;
        void OnCollisionEnter(const Collision& c) override {
            GameObject* target = self ? &gameObject() : c.gameObject();
            if (target == nullptr)
                return;
            if (destroy)
                engine().DestroyImmediate(target);
            else
                target->SetActive(false);
        }
    };
    // Ledgers listen before and after the handler on its object, and on the other side.
    GameObject& ground = ListenedGround();
    GameObject& ball = Ball("Ball", {0, 1, 0});
    GameObject& host = k.onGround ? ground : ball;
    if (!k.onGround)
        ball.AddComponent<Ledger>(tally, "ball");
    Mischief* m = host.AddComponent<Mischief>();
    m->destroy = k.destroyTarget;
    m->self = k.targetIsSelf;
    host.AddComponent<Ledger>(tally, k.onGround ? "groundAfter" : "ballAfter");
    if (k.onGround)
        ball.AddComponent<Ledger>(tally, "ball");
    Steps(60);
    EXPECT_EQ(tally->faults, std::vector<std::string>{});
    for (const auto& [key, open] : tally->open) {
        if (tally->left.count(key.substr(0, key.find(':'))) == 0) {
            EXPECT_EQ(open, 0) << key << " still open though the contact ended";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Handlers, ContactLifetimeMischiefTest,
                         ::testing::Values(MischiefCase{"GroundDestroysBall", true, true, false},
                                           MischiefCase{"GroundHidesBall", true, false, false},
                                           MischiefCase{"GroundDestroysItself", true, true, true},
                                           MischiefCase{"BallDestroysGround", false, true, false},
                                           MischiefCase{"BallHidesGround", false, false, false},
                                           MischiefCase{"BallHidesItself", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactLifetimeTest, UnloadedSceneIsSilentButItsSurvivorsHearTheExit) {
    // The crate goes first, while the ground is still there to hear about it.
    Crate();
    ListenedGround();
    GameObject& kept = Ball("Kept", {-3, 0.5f, 0});
    kept.AddComponent<Ledger>(tally, "kept");
    engine.DontDestroyOnLoad(kept);
    Steps(20);
    ASSERT_EQ(Open("kept:Ground"), 1);
    ASSERT_EQ(Open("ground:Kept"), 1);
    engine.CreateEmptyScene("Next");
    EXPECT_EQ(Open("kept:Ground"), 0);
    EXPECT_EQ(Open("ground:Kept"), 1) << "the ground went with its scene";
    EXPECT_EQ(Open("ground:Crate"), 2) << "the crate went with the same scene";
    EXPECT_EQ(tally->faults, std::vector<std::string>{});
}

TEST(ContactShutdownTest, EngineTeardownSendsNothingToObjectsGoingWithIt) {
    // Listener state often dies before the engine (a fixture's members, a game's services), so
    // an Exit sent while the engine tears everything down would reach freed memory.
    auto tally = std::make_shared<Tally>();
    auto engine = std::make_unique<Engine>();
    engine->AddSubsystem<PhysicsWorld>(*engine);
    engine->CreateEmptyScene("Physics");
    GameObject& ground = engine->CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    ground.AddComponent<Ledger>(tally, "ground");
    GameObject& crate = engine->CreateObject("Crate");
    crate.transform().SetPosition({0, 0.6f, 0});
    crate.AddComponent<Rigidbody>();
    crate.AddComponent<Ledger>(tally, "crate");
    GameObject& part = engine->CreateObject("Part", &crate.transform());
    part.AddComponent<BoxCollider>();
    part.AddComponent<Ledger>(tally, "part");
    GameObject& kept = engine->CreateObject("Kept");
    kept.transform().SetPosition({3, 0.5f, 0});
    kept.AddComponent<SphereCollider>();
    kept.AddComponent<Rigidbody>();
    kept.AddComponent<Ledger>(tally, "kept");
    engine->DontDestroyOnLoad(kept);
    for (int i = 0; i < 30; ++i)
        engine->Step(0.02);
    ASSERT_EQ(tally->open["ground:Crate"], 1);
    ASSERT_EQ(tally->open["kept:Ground"], 1);
    const int before = tally->notifications;
    engine.reset();
    // Only the keep-alive ball outlives the active scene's teardown, so only it hears an Exit.
    EXPECT_EQ(tally->notifications, before + 1);
    EXPECT_EQ(tally->open["kept:Ground"], 0);
    EXPECT_EQ(tally->faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace physics_test
