// An animator set up from scene data: the registered fields, and the controller found by path
// through the animation system's controller source.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerFromJson.h"
#include "platform/anim/RegisterAnimTypes.h"
#include "platform/core/Engine.h"
#include "platform/data/DataSceneBuilder.h"

namespace anim_test {
namespace {

using namespace platform;

// Builds its own engine instead of using HumanoidFixture, because here the object, its bone and
// its animator must all come from JSON. SetUp prepares the scene builder, the log sink, the types
// and the controller source; Load then needs all of them in place.
class AnimatorSceneDataTest : public ::testing::Test {
protected:
    std::vector<std::string> messages;  // before the engine: its teardown may still log
    Engine engine;
    // Paths the controller source was asked for, in order, with repeats kept, so a second lookup
    // of one path would show.
    std::vector<std::string> asked;

    void SetUp() override {
        engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
        engine.log().AddSink([this](LogLevel level, std::string_view text) {
            // Keeps warnings and errors alike, so the message count in a test covers both levels.
            if (level != LogLevel::Info)
                messages.emplace_back(text);
        });
        // Must come before Load: the scene names its component by the string "Animator" and its
        // fields by their registered names.
        RegisterAnimTypes(engine.types());
        auto& system = engine.AddSubsystem<AnimationSystem>(engine);
        // Stands in for the data folder: one path yields a parsed controller, any other yields
        // null, which is the case of the unknown path.
        system.SetControllerSource([this](const std::string& path) {
            asked.push_back(path);
            std::shared_ptr<const AnimatorController> found;
            if (path == "data/soldier.json")
                found = std::make_shared<AnimatorController>(AnimatorControllerFromJson(
                    nlohmann::json::parse(R"({"parameters": [{"name": "Speed", "type": "float"}],
                        "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "idle"}]}]})"),
                    path));
            return found;
        });
    }

    // Puts the path between two raw strings without escaping it, so it must hold no quote or
    // backslash. A failed load is recorded but does not stop the test; the result is then null if
    // there is no "Soldier" or it has no Animator, which callers check with ASSERT_NE.
    Animator* Load(const std::string& controller) {
        const std::string scene = R"({"name": "T", "objects": [{"name": "Soldier",
            "components": [{"type": "Animator", "controller": ")" +
                                  controller + R"(", "applyRootMotion": true, "speed": 0.5}],
            "children": [{"name": "Hips"}]}]})";
        EXPECT_TRUE(engine.LoadSceneFromJson(scene, "T.json"));
        GameObject* soldier = engine.Find("Soldier");
        return soldier ? soldier->GetComponent<Animator>() : nullptr;
    }
};

TEST_F(AnimatorSceneDataTest, FieldsAndControllerByPath) {
    Animator* animator = Load("data/soldier.json");
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->applyRootMotion);
    EXPECT_FLOAT_EQ(animator->speed, 0.5f);
    // One entry means that a single lookup was enough, and that it happened before the first Step.
    EXPECT_EQ(asked, (std::vector<std::string>{"data/soldier.json"}));
    ASSERT_NE(animator->controller(), nullptr);
    EXPECT_TRUE(animator->HasParameter("Speed"));
    // The scene's only child is called "Hips", and that bone is found before a frame has run.
    EXPECT_NE(animator->GetBoneTransform(HumanBodyBones::Hips), nullptr);
    engine.Step(0.1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle");
}

TEST_F(AnimatorSceneDataTest, UnknownControllerPathIsOneMessage) {
    Animator* animator = Load("data/nothing.json");
    ASSERT_NE(animator, nullptr);
    engine.Step(0.1);
    animator->SetFloat("Speed", 1);
    ASSERT_EQ(messages.size(), 2u);  // the path, then the parameter the missing controller lacks
    EXPECT_NE(messages[0].find("data/nothing.json"), std::string::npos);
}

// Without a source of its own the system reads controllers from the data folder, once a path.
TEST(AnimationSystemFiles, ReadsAControllerOnceAndNamesAnUnusablePath) {
    // The asset folder goes in through the options, so they must be filled before the engine is
    // constructed.
    EngineOptions options;
    options.assetDir = VANTAGE_TEST_DATA;
    Engine engine(options);
    std::vector<std::string> errors;
    engine.log().AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error)
            errors.emplace_back(text);
    });
    auto& system = engine.AddSubsystem<AnimationSystem>(engine);
    auto idle = system.LoadController("anim/Idle");
    ASSERT_NE(idle, nullptr);
    // Compares the pointers, so the second call has to return the very same controller; an equal
    // copy read again would fail.
    EXPECT_EQ(system.LoadController("anim/Idle"), idle);
    // Pairs a path with text its error must contain. A missing file is named by the full path, so
    // "anim/Missing" appears as "data/anim/Missing.json", while a path climbing out with ".." gets
    // a message of its own.
    struct Case {
        const char* path;
        const char* named;
    };
    for (const Case& c : {Case{"anim/Missing", "data/anim/Missing.json"},
                          Case{"../scenes/Menu", "not a data asset path"}}) {
        // Emptied for each path, so that the count of one belongs to this path alone.
        errors.clear();
        EXPECT_EQ(system.LoadController(c.path), nullptr) << c.path;
        ASSERT_EQ(errors.size(), 1u) << c.path;
        EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace anim_test
