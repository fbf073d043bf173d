/*
 * Builds scenes from JSON text, template files and scene files, and checks the resulting objects,
 * the error texts and the load progress. Sample has a reflected field for each kind of value, so
 * one scene can exercise the whole conversion, and its methods record the calls that bound events
 * make. Synchronous tests go through Load(), while the last two name scenes in a build list and
 * step the engine until the load has run. Expected failures are judged by the error log that the
 * fixture collects, so a test that loads several bad scenes clears it between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EnumTable.h"
#include "platform/core/Event.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/render/RegisterRenderTypes.h"

using namespace platform;

namespace {

enum class Kind { Small, Large };

// A component with a field of every kind the data can hold.
class Sample : public Behaviour {
public:
    int32_t count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    // Written in data as a text; the names come from the EnumTable that SetUp fills.
    Kind kind = Kind::Small;
    Vector3 offset;
    Quaternion turn;
    Color tint;
    std::vector<int32_t> numbers;
    AnimationCurve curve;
    Ref<GameObject> other;
    // Data may give an id followed by child names: "b/Child" is the child named Child of the
    // object with the id b.
    Ref<Transform> otherTransform;
    // Each entry in data is an object id, and the reference goes to the Sample on that object. An
    // object without one fails the load.
    std::vector<Ref<Sample>> peers;
    Event onPoke;
    // Neither this nor lastArg is registered in Reflect, so scene data cannot set them; they
    // change only when Poke or PokeWith runs.
    int poked = 0;
    int lastArg = 0;
    void Poke() { ++poked; }
    void PokeWith(int32_t n) { lastArg = n; }

    // The quoted names are the keys that scene data may use. A key outside this list, such as
    // "cont", is an error and is not ignored, so a new field must be added here before data can
    // set it.
    static void Reflect(TypeBuilder<Sample>& t) {
        t.Field("count", &Sample::count)
            .Field("speed", &Sample::speed)
            .Field("flag", &Sample::flag)
            .Field("label", &Sample::label)
            .Field("kind", &Sample::kind)
            .Field("offset", &Sample::offset)
            .Field("turn", &Sample::turn)
            .Field("tint", &Sample::tint)
            .Field("numbers", &Sample::numbers)
            .Field("curve", &Sample::curve)
            .Field("other", &Sample::other)
            .Field("otherTransform", &Sample::otherTransform)
            .Field("peers", &Sample::peers)
            .Field("onPoke", &Sample::onPoke)
            .Method("Poke", &Sample::Poke)
            .Method("PokeWith", &Sample::PokeWith);
    }
};

class SceneBuildTest : public ::testing::Test {
protected:
    // The options are built by a lambda called on the spot because the engine is a member and
    // needs them before SetUp runs. The asset directory is where the templates and named scenes of
    // the later tests are found.
    Engine engine{[] {
        EngineOptions o;
        o.assetDir = VANTAGE_TEST_DATA;
        o.asyncObjectsPerFrame = 4;  // a fixed frame step: loads take the same frames every run
        return o;
    }()};
    std::vector<std::string> errors;

    void SetUp() override {
        // Without the table the texts "Small" and "Large" have no link to the enum values. The
        // error for an unknown value lists the names in this order.
        EnumTable<Kind>::Set({{"Small", Kind::Small}, {"Large", Kind::Large}});
        engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
        engine.types().Register<Sample>("Sample");
        // The fault cases below use colliders and a MeshFilter; unregistered, they would fail as
        // unknown types before their sizes were looked at.
        RegisterPhysicsTypes(engine.types());
        RegisterRenderTypes(engine.types());
        // Errors alone are kept, so a test can demand an exact count without being upset by other
        // log lines.
        engine.log().AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error)
                errors.emplace_back(text);
        });
    }
    bool Load(const std::string& json) { return engine.LoadSceneFromJson(json, "test.json"); }
    // The name must exist, as the found object is used without a check.
    Sample* Get(const char* name) { return engine.Find(name, true)->GetComponent<Sample>(); }
};

TEST_F(SceneBuildTest, ReadsEveryKindOfFieldAndResolvesReferences) {
    // Object a refers to b and to b's child, which stand later in the list, and its peers include
    // a itself. References can therefore be resolved only once the objects they name have been
    // created, not while the fields of a are first read.
    ASSERT_TRUE(Load(R"({"name": "T", "objects": [
        {"id": "a", "name": "A", "tag": "Player", "layer": "Water", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Sample", "count": 7, "speed": 2.5, "flag": true, "label": "hi", "kind": "Large",
                         "offset": [1, 0, 0], "turn": [90, 0, 0], "tint": "#ff000080", "numbers": [1, 2, 3],
                         "curve": [[0, 0], [1, 2, 0, 0]], "other": "b", "otherTransform": "b/Child",
                         "peers": ["b", "a"], "onPoke": [{"target": "b", "method": "Poke"},
                                                         {"target": "b", "method": "PokeWith", "arg": 4},
                                                         {"target": "b/Child", "method": "SetActive", "arg": false}]}]},
        {"id": "b", "name": "B", "components": [{"type": "Sample"}], "children": [{"name": "Child"}]}]})"))
        << (errors.empty() ? "" : errors.front());
    Sample* a = Get("A");
    Sample* b = Get("B");
    EXPECT_EQ(a->count, 7);
    EXPECT_FLOAT_EQ(a->speed, 2.5f);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->label, "hi");
    EXPECT_EQ(a->kind, Kind::Large);
    // The last two hex digits of #ff000080 are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(a->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(a->numbers, (std::vector<int32_t>{1, 2, 3}));
    // The curve's last key is at time 1 with the value 2, so evaluating exactly there must give
    // that value whatever the tangents do.
    EXPECT_FLOAT_EQ(a->curve.Evaluate(1), 2);
    EXPECT_EQ(a->other.get(), &b->gameObject());
    EXPECT_EQ(a->otherTransform->gameObject().name(), "Child");
    ASSERT_EQ(a->peers.size(), 2u);
    // The data says only "b", yet the list holds Sample references, so the id has led to b's
    // component and not to its object.
    EXPECT_EQ(a->peers[0].get(), b);
    EXPECT_EQ(a->gameObject().tag(), "Player");
    // The layer was given by name; Water is layer 4.
    EXPECT_EQ(a->gameObject().layer(), 4);
    EXPECT_EQ(a->transform().position(), (Vector3{1, 2, 3}));
    // One call runs the three bindings. The first two reach methods of b's Sample, the second with
    // its argument 4, and the third reaches SetActive on an object that has no Sample at all.
    a->onPoke.Invoke();
    EXPECT_EQ(b->poked, 1);
    EXPECT_EQ(b->lastArg, 4);
    // The child is inactive by now and still has to be found, hence the true argument.
    EXPECT_FALSE(engine.Find("B/Child", true)->activeSelf());
}

TEST_F(SceneBuildTest, EveryFaultNamesTheFileAndThePlaceAndLeavesNothingBehind) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The text after the file name is the path from the root of the JSON to the faulty value, with
    // list positions counted from 0. The entry "numbers": [1, "x"] thus ends in /numbers/1. Where
    // a whole binding or component is at fault, the path stops at that entry and not at one of its
    // keys.
    const Case cases[] = {
        {R"({"name": "T", "objects": [{"components": [{"type": "Nope"}]}]})",
         "test.json: /objects/0/components/0/type: unknown component type \"Nope\""},
        {R"({"name": "T", "objects": [{"components": [{"type": "Sample", "cont": 1}]}]})",
         "test.json: /objects/0/components/0/cont: Sample has no field \"cont\""},
        {R"({"name": "T", "objects": [{"components": [{"type": "Sample", "count": "7"}]}]})",
         "test.json: /objects/0/components/0/count: expected a whole number, got the text \"7\""},
        {R"({"name": "T", "objects": [{"components": [{"type": "Sample", "count": 1.5}]}]})",
         "test.json: /objects/0/components/0/count: expected a whole number, got 1.5"},
        {R"({"name": "T", "objects": [{"components": [{"type": "Sample", "kind": "Huge"}]}]})",
         "test.json: /objects/0/components/0/kind: unknown value \"Huge\"; expected one of Small, "
         "Large"},
        {R"({"name": "T", "objects": [{"components": [{"type": "Sample", "offset": [1, 2]}]}]})",
         "test.json: /objects/0/components/0/offset: expected [x, y, z], got a list"},
        {R"({"name": "T", "objects": [{"components": [{"type": "Sample", "numbers": [1, "x"]}]}]})",
         "test.json: /objects/0/components/0/numbers/1: expected a whole number, got the text "
         "\"x\""},
        {R"({"name": "T", "objects": [{"components": [{"type": "Sample", "other": "ghost"}]}]})",
         "test.json: /objects/0/components/0/other: no object with the id \"ghost\" in this file"},
        {R"({"name": "T", "objects": [{"id": "x"}, {"components": [{"type": "Sample", "peers": ["x"]}]}]})",
         "test.json: /objects/1/components/0/peers/0: object \"GameObject\" has no Sample"},
        {R"({"name": "T", "objects": [{"id": "x"}, {"id": "x"}]})",
         "test.json: /objects/1/id: the id \"x\" is used twice"},
        {R"({"name": "T", "objects": [{"components": [{"type": "Sample", "onPoke": [{"target": "s", "method": "Jump"}]}], "id": "s"}]})",
         "test.json: /objects/0/components/0/onPoke/0: object \"GameObject\" has no component with "
         "the operation \"Jump\""},
        // A shape with a negative size would trap a body that walks into it.
        {R"({"name": "T", "objects": [{"components": [{"type": "BoxCollider", "size": [4, 0.2, -2]}]}]})",
         "test.json: /objects/0/components/0/size: a shape's size must not be negative"},
        {R"({"name": "T", "objects": [{"components": [{"type": "CapsuleCollider", "radius": -0.3}]}]})",
         "test.json: /objects/0/components/0/radius: a shape's size must not be negative"},
        // A mesh with a negative size would be drawn inside out.
        {R"({"name": "T", "objects": [{"components": [{"type": "MeshFilter", "size": [-1, 1, 1]}]}]})",
         "test.json: /objects/0/components/0/size: a shape's size must not be negative"},
        {R"({"name": "T", "objects": [{"components": [{"type": "MeshFilter", "radius": -0.5}]}]})",
         "test.json: /objects/0/components/0/radius: a shape's size must not be negative"},
        {R"({"name": "T", "objects": [{"layer": 40}]})",
         "test.json: /objects/0/layer: a layer is 0..31"},
        {R"({"name": "T", "objects": [{"layer": "Lava"}]})",
         "test.json: /objects/0/layer: unknown layer \"Lava\""},
        {R"({"name": "T", "objects": [{"nmae": "A"}]})", "test.json: /objects/0/nmae: unknown key"},
        {R"({"name": "T", "objects": [{"template": "Missing"}]})",
         "test.json: /objects/0/template: templates/Missing.json: cannot open"},
        {R"({"name": "T", "objects": [{"template": "../secret"}]})",
         "test.json: /objects/0/template: \"../secret\" is not a template name"},
        {R"({"name": "T", "objects": 3})",
         "test.json: /objects: expected a list of objects, got the number 3"},
        {R"([1, 2])", "test.json: /: a scene must be a JSON object, got a list"},
        {R"({"name": "T", "objects": [{"layer": 1e999}]})",
         "test.json: a number is out of range ([json.exception.out_of_range.406] number overflow "
         "parsing '1e999')"},
        {R"({"name": "T", "objects": [{"children": [{"components": [{"type": "Sample", "flag": 1}]}]}]})",
         "test.json: /objects/0/children/0/components/0/flag: expected true or false, got the "
         "number 1"},
        // Every key of a scene and an object with a value of the wrong JSON type.
        {R"({"name": 5, "objects": []})",
         "test.json: /name: expected the scene's name as a text, got the number 5"},
        {R"({"name": ["T"], "objects": []})",
         "test.json: /name: expected the scene's name as a text, got a list"},
        {R"({"name": "T", "objects": [{"name": {"first": "A"}}]})",
         "test.json: /objects/0/name: expected a text, got an object"},
        {R"({"name": "T", "objects": [{"tag": 3}]})",
         "test.json: /objects/0/tag: expected a text, got the number 3"},
        {R"({"name": "T", "objects": [{"id": 3}]})",
         "test.json: /objects/0/id: expected a non-empty text, got the number 3"},
        {R"({"name": "T", "objects": [{"template": ["Crate"]}]})",
         "test.json: /objects/0/template: expected a template name, got a list"},
        {R"({"name": "T", "objects": [{"layer": true}]})",
         "test.json: /objects/0/layer: expected a whole number, got true"},
        {R"({"name": "T", "objects": [{"active": "yes"}]})",
         "test.json: /objects/0/active: expected true or false, got the text \"yes\""},
        {R"({"name": "T", "objects": [{"scale": null}]})",
         "test.json: /objects/0/scale: expected [x, y, z], got null"},
        {R"({"name": "T", "objects": [{"components": {"type": "Sample"}}]})",
         "test.json: /objects/0/components: expected a list of components, got an object"},
        {R"({"name": "T", "objects": [{"components": [{"type": 5}]}]})",
         "test.json: /objects/0/components/0: a component needs a \"type\" text"},
        {R"({"name": "T", "objects": [{"children": "A"}]})",
         "test.json: /objects/0/children: expected a list of objects, got the text \"A\""},
        {R"({"name": "T", "objects": [{"id": "s", "components": [{"type": "Sample", "onPoke": [{"target": 1, "method": "Poke"}]}]}]})",
         "test.json: /objects/0/components/0/onPoke/0: a binding needs a \"target\" object id"},
        {R"({"name": "T", "objects": [{"id": "s", "components": [{"type": "Sample", "onPoke": [{"target": "s", "method": "Poke", "arg": [1]}]}]}]})",
         "test.json: /objects/0/components/0/onPoke/0: an argument is a number, a text or "
         "true/false, got a list"},
    };
    for (const Case& c : cases) {
        errors.clear();
        // One engine serves all the cases, so the count is taken afresh for each; an object left
        // by one case is then blamed on that case alone.
        const size_t before = engine.AllObjects().size();
        EXPECT_FALSE(Load(c.json)) << c.json;
        // One fault gives exactly one message, with no follow-up errors from the abandoned load.
        ASSERT_EQ(errors.size(), 1u) << c.json;
        // rfind with position 0 matches only at the start, so the expected text is a prefix and
        // the logged one may go on. The binding without a usable target relies on this: its full
        // message also mentions "instance".
        EXPECT_EQ(errors[0].rfind(c.message, 0), 0u)
            << "got:  " << errors[0] << "\nwant: " << c.message;
        EXPECT_EQ(engine.AllObjects().size(), before) << "a failed load leaves no objects";
    }
}

// `levels` objects, each the only child of the one before; the innermost made from `innermost`.
std::string NestedScene(int levels, const std::string& innermost = "{}") {
    std::string json = R"({"name": "T", "objects": [)";
    // The innermost object counts as a level, so the loops run levels - 1 times. For 3 levels they
    // put two wrappers around it, and both 0 and 1 give the innermost object alone.
    for (int i = 1; i < levels; ++i)
        json += R"({"children": [)";
    json += innermost;
    for (int i = 1; i < levels; ++i)
        json += "]}";
    // Closes the list of objects and the scene itself, which the first line opened.
    return json + "]}";
}

// "/children/0" `levels` times.
std::string ChildPath(int levels) {
    std::string path;
    for (int i = 0; i < levels; ++i)
        path += "/children/0";
    return path;
}

TEST_F(SceneBuildTest, NestingBeyondTheLimitsIsRefusedWithTheLimitInTheMessage) {
    struct Case {
        std::string json;
        std::string message;
    };
    // The first two are refused while the text is read, so their messages carry a line number and
    // no path. In the third, /objects/0 is level 1 and 99 steps down is level 100, whose
    // "children" would open level 101. In the last, the template's root is itself level 70, so 30
    // steps inside the template reach level 100 and the path continues from there within the
    // template's file.
    const Case cases[] = {
        {NestedScene(100000), "test.json:1:"},
        {NestedScene(100000) + "garbage", "test.json:1:"},
        {NestedScene(101), "test.json: /objects/0" + ChildPath(99) + "/children: "},
        // Each file within the limit, but together too deep: a template inside a deep tree.
        {NestedScene(70, R"({"template": "Tower"})"),
         "test.json: /objects/0" + ChildPath(69) +
             "/template: templates/Tower.json: " + ChildPath(30) + "/children: "},
    };
    for (const Case& c : cases) {
        errors.clear();
        EXPECT_FALSE(Load(c.json));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind(c.message, 0), 0u) << errors[0].substr(0, 400);
        // Tells the two limits apart by size: each wrapper is 16 characters, so 100000 levels make
        // about 1.6 million, while the other texts stay below 2000. The huge ones break the limit
        // of 256 on brackets, the others the limit of 100 on objects.
        const bool whole = c.json.size() > 100000;
        EXPECT_NE(errors[0].find(whole ? "256 levels" : "100 levels"), std::string::npos)
            << "the message states the limit: " << errors[0].substr(0, 400);
        // No scene was loaded before, so a refused one must leave the engine with no objects at
        // all.
        EXPECT_TRUE(engine.AllObjects().empty());
    }
    // Exactly 100 levels pass. Their brackets nest 201 deep, two for each of the 99 wrappers plus
    // three for the scene, the list and the innermost object, which stays under 256.
    EXPECT_TRUE(Load(NestedScene(100))) << (errors.empty() ? "" : errors.back());
    // Brackets inside texts (an escaped quote included) do not count.
    EXPECT_TRUE(Load(R"({"name": "\")" + std::string(300, '[') + R"(", "objects": []})"))
        << (errors.empty() ? "" : errors.back());
}

TEST_F(SceneBuildTest, TemplatesBuildWithTheirOwnIdsAndTakeOverrides) {
    // Both objects come from the same template in one scene, so the ids inside it must not clash
    // between the two copies. The second also refers to the first by an id that belongs to the
    // scene and not to the template.
    ASSERT_TRUE(Load(R"({"name": "T", "objects": [
        {"id": "c1", "template": "Crate", "name": "First", "position": [5, 0, 0],
         "components": [{"type": "Sample", "count": 9}]},
        {"id": "c2", "template": "Crate", "components": [{"type": "Sample", "other": "c1"}]}]})"))
        << (errors.empty() ? "" : errors.front());
    Sample* first = Get("First");
    // The instance lists a Sample too, and its keys are laid over the template's Sample. Get()
    // would otherwise face two components with the values split between them.
    EXPECT_EQ(first->count, 9) << "the instance's value wins";
    EXPECT_EQ(first->label, "crate") << "the template's value stays";
    EXPECT_EQ(first->otherTransform->gameObject().name(), "Lid")
        << "a reference inside the template";
    EXPECT_EQ(first->transform().position().x, 5);
    // This instance gives no name and so keeps the template's, while the other was renamed to
    // First.
    Sample* second = Get("Crate");
    EXPECT_EQ(second->other.get(), &first->gameObject());

    // Outside a scene load the template is picked by name, and position and rotation come from the
    // call.
    GameObject* spawned = engine.Instantiate("Crate", Vector3{0, 3, 0}, Quaternion::Identity());
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->activeInHierarchy());
    EXPECT_EQ(spawned->transform().position().y, 3);
    EXPECT_EQ(engine.Instantiate("Nothing"), nullptr);
    // No scene file takes part here, so the message starts with the template's path and has no
    // "test.json" before it.
    EXPECT_EQ(errors.back().rfind("templates/Nothing.json", 0), 0u) << errors.back();
}

TEST_F(SceneBuildTest, AnAsynchronousLoadReportsRealProgressAndReplacesTheSceneWhenBuilt) {
    // Scenes are loaded by name from this list; the next test shows that a name outside it is
    // refused.
    engine.SetBuildList({"Big"});
    auto op = engine.LoadSceneAsync("Big");
    std::vector<float> seen;
    // The cap makes a load that never ends fail the assertion below instead of hanging the test.
    for (int i = 0; i < 20 && !op->isDone(); ++i) {
        engine.Step(0.016);
        seen.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone()) << (errors.empty() ? "" : errors.front());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(engine.activeScene()->name(), "Big");
    // With 4 objects a frame the 12 roots take 3 frames, and reading the file takes one more,
    // which makes 4. A load done in a single step would record too few values.
    EXPECT_GE(seen.size(), 4u) << "12 roots at 4 a frame, after a frame to read the file";
    // Progress may stand still between frames but must not go back.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 1);
    EXPECT_NE(engine.Find("Root12"), nullptr);
}

TEST_F(SceneBuildTest, AnUnusableSceneFallsBackOrAsksToQuit) {
    engine.SetBuildList({"Broken", "Big"});
    // Returns true although the file is broken: the name is in the build list, and the content is
    // judged only when the load runs in the next step.
    EXPECT_TRUE(engine.LoadScene("Broken"));
    engine.Step(0.016);
    ASSERT_EQ(errors.size(), 1u);
    // The number after the file name is the line where reading the JSON failed.
    EXPECT_EQ(errors[0].rfind("scenes/Broken.json:3:", 0), 0u) << errors[0];
    EXPECT_EQ(engine.quitRequested(), 1) << "no fallback scene is set";
    // Refused by the return value at once, with no step needed, because the name is not in the
    // build list.
    EXPECT_FALSE(engine.LoadScene("Elsewhere"));
}

}  // namespace
