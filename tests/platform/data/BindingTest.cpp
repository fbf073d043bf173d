/*
 * Loads scenes from inline JSON and checks that the events bound in them reach the right component
 * when invoked. The fixture gives the engine a DataSceneBuilder, registers both component types by
 * name and gathers error-level log texts in a vector. The first two tests load a scene, fire its
 * Trigger and read what the surviving Keeper recorded; the last loads scenes that must fail and
 * compares the logged text. Keeper's static reference outlives a single test, so set-up and
 * tear-down both reset it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/data/TypeBuilder.h"

using namespace platform;

namespace {

// Kept alive across loads like the game state: the first copy to wake stays, a copy brought
// by loading its scene again destroys its object.
class Keeper : public Behaviour {
public:
    inline static Ref<Keeper> s_instance;
    static Keeper* Instance() { return s_instance.get(); }

    int scored = 0;
    int lastPoints = 0;
    void Score() { ++scored; }
    void ScoreBy(int32_t points) { lastPoints = points; }

    void Awake() override {
        if (!s_instance) {
            s_instance = this;
            engine().DontDestroyOnLoad(gameObject());
        } else if (s_instance.get() != this) {
            engine().Destroy(&gameObject());
        }
    }

    static void Reflect(TypeBuilder<Keeper>& t) {
        // Scene data finds these operations by the quoted names, so a binding to "Scroe" fails the
        // load although the C++ methods exist.
        t.Method("Score", &Keeper::Score).Method("ScoreBy", &Keeper::ScoreBy);
    }
};

// A button or a death: an event that scene data binds.
class Trigger : public Behaviour {
public:
    Event onFire;
    static void Reflect(TypeBuilder<Trigger>& t) { t.Field("onFire", &Trigger::onFire); }
};

class BindingTest : public ::testing::Test {
protected:
    Engine engine;
    std::vector<std::string> errors;

    void SetUp() override {
        engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
        // A reference left set here would make the next Keeper to wake take itself for a second
        // copy and destroy its object.
        Keeper::s_instance = nullptr;
        engine.types().Register<Keeper>("Keeper");
        engine.types().Register<Trigger>("Trigger");
        engine.log().AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error)
                errors.emplace_back(text);
        });
    }
    void TearDown() override { Keeper::s_instance = nullptr; }

    // The second argument is only the name that starts each error message; the JSON comes from the
    // string.
    bool Load(const std::string& json) { return engine.LoadSceneFromJson(json, "test.json"); }
    // Needs a loaded scene that holds a Trigger, since the result is dereferenced at once.
    void Fire() { engine.FindObjectOfType<Trigger>()->onFire.Invoke(); }
};

// One event with two bindings: a single Fire() adds 1 to scored and sets lastPoints to 3.
const char* const kMenu = R"({"name": "Menu", "objects": [
    {"id": "game", "name": "Game", "components": [{"type": "Keeper"}]},
    {"name": "Play", "components": [{"type": "Trigger", "onFire": [
        {"target": "game", "method": "Score"}, {"target": "game", "method": "ScoreBy", "arg": 3}]}]}]})";

TEST_F(BindingTest, AMenuLoadedAgainStillReachesTheKeptAliveCopy) {
    ASSERT_TRUE(Load(kMenu)) << errors.front();
    Keeper* kept = Keeper::Instance();
    ASSERT_NE(kept, nullptr);
    Fire();
    EXPECT_EQ(kept->scored, 1);

    // In this load the id "game" names the second copy, which asks for its own destruction in
    // Awake. The binding must therefore end up at the first copy, whose scored goes from 1 to 2.
    ASSERT_TRUE(Load(kMenu)) << errors.front();
    // The duplicate is destroyed through Destroy, so a step runs before the Keepers are counted.
    engine.Step(1.0 / 60);
    ASSERT_EQ(Keeper::Instance(), kept);
    EXPECT_EQ(engine.FindObjectsOfType<Keeper>().size(), 1u) << "the second copy is gone";
    Fire();
    EXPECT_EQ(kept->scored, 2) << "the second menu's button reaches the first copy";
    EXPECT_EQ(kept->lastPoints, 3);
}

TEST_F(BindingTest, AnotherSceneBindsTheLiveInstanceByItsType) {
    ASSERT_TRUE(Load(kMenu)) << errors.front();
    const char* mission = R"({"name": "Mission", "objects": [
        {"name": "Enemy", "components": [{"type": "Trigger", "onFire": [
            {"instance": "Keeper", "method": "ScoreBy", "arg": 7}]}]}]})";
    // The mission has no Keeper of its own; the one from the menu survives this load through
    // DontDestroyOnLoad.
    ASSERT_TRUE(Load(mission)) << errors.front();
    Fire();
    EXPECT_EQ(Keeper::Instance()->lastPoints, 7);

    // With none alive the call is skipped, as a binding to a destroyed object is.
    engine.DestroyImmediate(&Keeper::Instance()->gameObject());
    Fire();
    EXPECT_TRUE(errors.empty());
}

TEST_F(BindingTest, AnInstanceBindingThatCannotWorkFailsTheLoad) {
    struct Case {
        const char* binding;
        const char* message;
    };
    // Keeper has a static Instance() and Trigger has none; the second case expects Trigger to be
    // refused as an "instance".
    const Case cases[] = {
        {R"({"instance": "Nobody", "method": "Score"})", "unknown component type \"Nobody\""},
        {R"({"instance": "Trigger", "method": "Score"})",
         "Trigger is not a single-instance type; bind it by \"target\""},
        {R"({"instance": "Keeper", "method": "Scroe"})", "Keeper has no operation \"Scroe\""},
        {R"({"instance": "Keeper", "target": "x", "method": "Score"})",
         "a binding names a \"target\" or an \"instance\", not both"},
        {R"({"method": "Score"})",
         "a binding needs a \"target\" object id or an \"instance\" type"},
        {R"({"instance": 4, "method": "Score"})", "\"instance\" is a type name"},
    };
    for (const Case& c : cases) {
        errors.clear();
        // The binding under test is the first one of the first component of the first object, so
        // one path serves all the expected messages.
        const std::string scene = std::string(R"({"name": "T", "objects": [{"components": [
            {"type": "Trigger", "onFire": [)") +
                                  c.binding + "]}]}]}";
        EXPECT_FALSE(Load(scene)) << c.binding;
        // An assertion, because the next line reads errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.binding;
        EXPECT_EQ(errors[0],
                  std::string("test.json: /objects/0/components/0/onFire/0: ") + c.message);
    }
}

}  // namespace
