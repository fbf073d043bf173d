// Reading controller assets: a whole locomotion controller, and bad documents each giving one
// message that names the file and the place.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorControllerFromJson.h"
#include "platform/data/DataError.h"

namespace anim_test {
namespace {

using nlohmann::json;
using namespace platform;

// Names are turned into indexes by their order here, and the test below relies on that order. The
// parameters run from Speed 0 and Direction 1 to Health 4 and Weapon 5, and the states of Base are
// Move 0, Crouch 1 and Die 2. Move leads to Crouch, which comes later in the list, so a
// destination cannot be resolved before all states of its layer are known.
const char* kSoldier = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Direction", "type": "float"},
                 {"name": "IsCrouching", "type": "bool"}, {"name": "Fire", "type": "trigger"},
                 {"name": "Health", "type": "float", "default": 100},
                 {"name": "Weapon", "type": "int", "default": 1}],
  "layers": [
    {"name": "Base", "defaultState": "Move",
     "states": [
       {"name": "Move", "blendTree": {"type": "2dFreeformDirectional",
          "parameters": ["Direction", "Speed"],
          "children": [{"clip": "idle", "position": [0, 0]}, {"clip": "walk", "position": [0, 1]},
                       {"clip": "run", "position": [0, 2], "timeScale": 1.2}]},
        "transitions": [{"to": "Crouch", "conditions": [{"parameter": "IsCrouching", "mode": "if"}]}]},
       {"name": "Crouch", "clip": "crouch", "loop": true,
        "transitions": [{"to": "Move", "hasExitTime": true, "exitTime": 0.9, "duration": 0.1}]},
       {"name": "Die", "clip": "die", "loop": false, "speed": 1.5}],
     "anyState": [{"to": "Die", "canTransitionToSelf": false,
                   "conditions": [{"parameter": "Health", "mode": "less", "threshold": 0.01}]}]},
    {"name": "Upper", "weight": 0.5, "ikPass": false,
     "states": [{"name": "Aim", "blendTree": {"type": "1d", "parameter": "Speed",
                  "children": [{"clip": "aim", "threshold": 0}, {"clip": "aimRun", "threshold": 2}]}},
                {"name": "Shoot", "clip": "shoot"}],
     "anyState": [{"to": "Shoot", "conditions": [{"parameter": "Fire", "mode": "if"},
                                                 {"parameter": "Weapon", "mode": "notEqual", "threshold": 0}]}]}]
})";

TEST(AnimatorControllerFromJsonTest, ReadsAWholeController) {
    // The text is parsed by the JSON library first, so the reader under test gets a finished
    // document and the second argument serves to name it in messages.
    const AnimatorController c = AnimatorControllerFromJson(json::parse(kSoldier), "soldier.json");
    // Fatal, because the checks below index straight into the vector; the same goes for the
    // layers.
    ASSERT_EQ(c.parameters.size(), 6u);
    // The same key "default" ends up in a different field by type: the float Health fills
    // defaultFloat and the int Weapon fills defaultInt.
    EXPECT_EQ(c.parameters[4].defaultFloat, 100);
    EXPECT_EQ(c.parameters[5].defaultInt, 1);
    ASSERT_EQ(c.layers.size(), 2u);
    const AnimatorLayer& base = c.layers[0];
    EXPECT_EQ(base.defaultState, 0);
    EXPECT_EQ(base.states[0].blendTree.type, BlendTreeType::FreeformDirectional2D);
    // The tree lists Direction first and Speed second, so X is parameter 1 and Y is parameter 0. A
    // reader that took the parameters in the order of their declaration would swap the axes.
    EXPECT_EQ(base.states[0].blendTree.parameterX, 1);
    EXPECT_EQ(base.states[0].blendTree.parameterY, 0);
    EXPECT_FLOAT_EQ(base.states[0].blendTree.children[2].timeScale, 1.2f);
    // "Crouch" became index 1 within its own layer.
    EXPECT_EQ(base.states[0].transitions[0].destination, 1);
    EXPECT_TRUE(base.states[1].transitions[0].hasExitTime);
    EXPECT_FLOAT_EQ(base.states[1].transitions[0].exitTime, 0.9f);
    EXPECT_FALSE(base.states[2].loop);
    EXPECT_FALSE(base.anyStateTransitions[0].canTransitionToSelf);
    // Transitions from any state are kept in their own list on the layer and not among those of a
    // state. This one leads to Die when Health falls below 0.01.
    EXPECT_EQ(base.anyStateTransitions[0].conditions[0].mode, AnimatorConditionMode::Less);
    EXPECT_FLOAT_EQ(c.layers[1].weight, 0.5f);
    EXPECT_FALSE(c.layers[1].ikPass);
    // The second of two conditions, Weapon not equal to 0; the first is the Fire trigger, so their
    // order in the document is kept.
    EXPECT_EQ(c.layers[1].anyStateTransitions[0].conditions[1].mode,
              AnimatorConditionMode::NotEqual);
}

// One faulty document and the message it must give. The reader reports by throwing, so a document
// yields one message, and where a document has two faults the expected text also fixes which check
// comes first.
struct BadCase {
    const char* what;
    const char* doc;
    const char* message;  // the expected text, with its place
};

TEST(AnimatorControllerFromJsonTest, BadDocumentsNameThePlace) {
    // Some cases depend on the order of checks. The two bad parameter lists come with empty
    // layers, itself a fault, so parameters have to be read before that is reported. In the case
    // with both a clip and a tree, the tree is an empty object, so the clash must be found before
    // the tree is read. A duplicate is reported at its second place, as in /parameters/1/name.
    // Positions in the paths count from 0.
    const BadCase cases[] = {
        {"not an object", "[]", "c.json: /: expected an object"},
        {"no layers", "{}", "c.json: /layers: missing"},
        {"empty layers", R"({"layers": []})", "/layers: a controller needs at least one layer"},
        {"typo in a key",
         R"({"layers": [{"name": "B", "states": [{"name": "A", "clip": "a"}], "wieght": 1}]})",
         "/layers/0/wieght: unknown key"},
        {"unknown parameter type",
         R"({"parameters": [{"name": "P", "type": "double"}], "layers": []})",
         "/parameters/0/type: unknown type \"double\""},
        {"duplicate parameter",
         R"({"parameters": [{"name": "P", "type": "bool"}, {"name": "P", "type": "bool"}], "layers": []})",
         "/parameters/1/name: a second parameter \"P\""},
        {"unknown destination",
         R"({"layers": [{"name": "B", "states": [{"name": "A", "transitions": [{"to": "Run", "hasExitTime": true}]}]}]})",
         "/layers/0/states/0/transitions/0/to: no state \"Run\" in layer \"B\""},
        {"no condition, no exit time",
         R"({"layers": [{"name": "B", "states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})",
         "/layers/0/states/0/transitions/0: a transition without an exit time needs a condition"},
        {"unknown condition parameter",
         R"({"layers": [{"name": "B", "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "X", "mode": "if"}]}]}]}]})",
         "/conditions/0/parameter: no parameter \"X\""},
        {"mode that does not fit",
         R"({"parameters": [{"name": "S", "type": "float"}], "layers": [{"name": "B", "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "S", "mode": "equals", "threshold": 1}]}]}]}]})",
         "/conditions/0/mode: \"equals\" cannot test parameter \"S\""},
        {"threshold missing",
         R"({"parameters": [{"name": "S", "type": "float"}], "layers": [{"name": "B", "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "S", "mode": "less"}]}]}]}]})",
         "/conditions/0/threshold: missing"},
        {"blend tree on a bool",
         R"({"parameters": [{"name": "S", "type": "bool"}], "layers": [{"name": "B", "states": [{"name": "A", "blendTree": {"type": "1d", "parameter": "S", "children": [{"clip": "a"}]}}]}]})",
         "/blendTree/parameter: a blend tree needs a float parameter"},
        {"thresholds going down",
         R"({"parameters": [{"name": "S", "type": "float"}], "layers": [{"name": "B", "states": [{"name": "A", "blendTree": {"type": "1d", "parameter": "S", "children": [{"clip": "a", "threshold": 1}, {"clip": "b", "threshold": 0}]}}]}]})",
         "/blendTree/children/1/threshold: thresholds must not go down"},
        {"2D position not a pair",
         R"({"parameters": [{"name": "S", "type": "float"}], "layers": [{"name": "B", "states": [{"name": "A", "blendTree": {"type": "2dSimpleDirectional", "parameters": ["S", "S"], "children": [{"clip": "a", "position": [1]}]}}]}]})",
         "/blendTree/children/0/position: expected [x, y]"},
        {"clip and tree",
         R"({"parameters": [{"name": "S", "type": "float"}], "layers": [{"name": "B", "states": [{"name": "A", "clip": "a", "blendTree": {}}]}]})",
         "/layers/0/states/0: a state plays a clip or a blend tree, not both"},
        {"negative speed", R"({"layers": [{"name": "B", "states": [{"name": "A", "speed": -1}]}]})",
         "/layers/0/states/0/speed: expected a number from 0 to 1000"},
        {"duplicate state",
         R"({"layers": [{"name": "B", "states": [{"name": "A"}, {"name": "A"}]}]})",
         "/layers/0/states/1/name: a second state \"A\""},
        {"unknown default state",
         R"({"layers": [{"name": "B", "defaultState": "Z", "states": [{"name": "A"}]}]})",
         "/layers/0/defaultState: no state \"Z\""},
    };
    for (const BadCase& c : cases) {
        // Adds the case's name to any failure below, since all cases share the same lines.
        SCOPED_TRACE(c.what);
        try {
            // Text that is not JSON would throw the library's own exception, which the catch below
            // does not take, and the remaining cases would not run. So each document has to be
            // well-formed and wrong just in its content.
            AnimatorControllerFromJson(json::parse(c.doc), "c.json");
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            const std::string message = e.what();
            // With 0 as its second argument, rfind can match at the very start and nowhere else,
            // which makes this a test for the file name as a prefix.
            EXPECT_EQ(message.rfind("c.json: ", 0), 0u) << message;
            // A match anywhere is enough, so a case may leave out the front of a long path.
            // "/conditions/0/mode" stands for a place below /layers/0/states/0/transitions/0, and
            // that front part is not checked.
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace anim_test
