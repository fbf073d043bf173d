// A model carried on another model's bone: the rifle in a soldier's hand joins the soldier's
// animator and follows the hand; without a carrier it says so once and stays put.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RegisterAnimTypes.h"
#include "platform/core/Engine.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/modelscene/HeldModel.h"
#include "platform/modelscene/ModelLibrary.h"
#include "platform/modelscene/RegisterModelSceneTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/Renderer.h"

namespace {

using namespace platform;

// Sets up an engine that can load scene JSON with models, animation and a null render backend, and
// collects the log so that tests can count the messages.
class HeldModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Added before the rest of the setup, so messages from registration and loading are kept
        // too.
        engine.log().AddSink(
            [this](LogLevel, std::string_view text) { messages.emplace_back(text); });
        engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
        // The scene JSON names components by type, so the types are registered before a scene is
        // loaded.
        RegisterAnimTypes(engine.types());
        RegisterRenderTypes(engine.types());
        RegisterModelSceneTypes(engine.types());
        engine.AddSubsystem<AnimationSystem>(engine);
        engine.AddSubsystem<Renderer>(engine, Renderer::CreateNullBackend());
        engine.AddSubsystem<ModelLibrary>(engine.log(), VANTAGE_MODEL_DIR);
    }
    // A soldier (or, with `carrier` false, a bare object) holding a rifle, and a muzzle mark
    // beside the rifle that it keeps on the rifle's "Muzzle" bone.
    void Load(bool carrier) {
        // The carrier text ends with a comma because it is spliced in before "children"; without a
        // carrier nothing is inserted and the JSON stays valid.
        const std::string holder =
            carrier
                ? R"("components": [{"type": "ModelInstance", "model": "soldier", "clip": "walk"}],)"
                : "";
        // The rifle names the bone that holds it and, through "tip", the id of the mark to move.
        // In the JSON both are plain children of Soldier, so a later change of parent is
        // HeldModel's doing.
        ASSERT_TRUE(engine.LoadSceneFromJson(
            R"({"name": "T", "objects": [{"name": "Soldier", )" + holder + R"( "children": [
                {"id": "mark", "name": "Mark"},
                {"name": "Rifle", "position": [0, 0.02, 0], "components": [
                  {"type": "ModelInstance", "model": "weapons/assault_rifle"},
                  {"type": "HeldModel", "bone": "WeaponHand", "tip": "mark"}]}]}]})",
            "T.json"));
        // Several frames rather than one, so a message repeated per frame would show up as more
        // than one entry.
        for (int i = 0; i < 3; ++i)
            engine.Step(1.0 / 60);
    }
    Engine engine;
    std::vector<std::string> messages;
};

TEST_F(HeldModelTest, ARifleInTheHandFollowsItWithItsMuzzle) {
    Load(true);
    GameObject& rifle = *engine.Find("Rifle");
    EXPECT_TRUE(rifle.GetComponent<HeldModel>()->held());
    // The scene put the rifle directly under Soldier, so this parent shows that it was moved onto
    // the bone.
    EXPECT_EQ(rifle.transform().parent()->gameObject().name(), "WeaponHand");
    EXPECT_EQ(rifle.GetComponent<Animator>(), nullptr) << "the soldier's animator poses it";
    EXPECT_NEAR(rifle.transform().localPosition().y, 0.02f, 1e-6f) << "its placement is kept";
    const Animator& soldier = *engine.Find("Soldier")->GetComponent<Animator>();
    const int muzzle = soldier.skeleton().Find("Muzzle");
    // Find gives a negative index for an unknown name, so this has to hold before the index is
    // used below.
    ASSERT_GE(muzzle, 0) << "the rifle's bones are the soldier's";
    Transform& bone = *soldier.skeleton().bone(muzzle).transform;
    Transform& mark = engine.Find("Mark")->transform();
    // Checks after each of twenty frames while the walk plays. A mark placed once, or updated one
    // frame late, would drift away from the moving bone.
    for (int i = 0; i < 20; ++i) {
        engine.Step(1.0 / 60);
        EXPECT_LT(Vector3::Distance(mark.position(), bone.position()), 1e-4f);
    }
    EXPECT_THAT(messages, ::testing::IsEmpty());
}

// The holder has no model here, so there is no "WeaponHand" bone to join and the rifle must keep
// its parent from the scene.
TEST_F(HeldModelTest, WithoutACarrierItSaysSoOnceAndStaysPut) {
    Load(false);
    GameObject& rifle = *engine.Find("Rifle");
    EXPECT_FALSE(rifle.GetComponent<HeldModel>()->held());
    EXPECT_EQ(rifle.transform().parent()->gameObject().name(), "Soldier");
    // One more frame after the three in Load, to confirm that the message is not repeated.
    engine.Step(1.0 / 60);
    ASSERT_EQ(messages.size(), 1u);
    // The message has to give the object's path and the missing bone, so that a scene's author can
    // find both.
    EXPECT_THAT(messages[0], ::testing::HasSubstr("Soldier/Rifle"));
    EXPECT_THAT(messages[0], ::testing::HasSubstr("\"WeaponHand\""));
}

}  // namespace
