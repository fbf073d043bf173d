// Models placed by scene data: the soldier the build writes shows, animated, through a
// ModelInstance; a model that cannot be loaded is one message and an empty object.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RegisterAnimTypes.h"
#include "platform/core/Engine.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/modelscene/ModelInstance.h"
#include "platform/modelscene/ModelLibrary.h"
#include "platform/modelscene/RegisterModelSceneTypes.h"
#include "platform/modelscene/SkinnedMeshFromModel.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

using namespace platform;

// A headless engine whose model library reads `modelDir`; every log line is kept.
class ModelInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { Compose(VANTAGE_MODEL_DIR); }
    // Can be called again within a test to start over with another model directory: the new engine
    // replaces the old one. `messages` is left as it is, so such a caller clears it.
    void Compose(const std::filesystem::path& modelDir) {
        engine = std::make_unique<Engine>();
        engine->log().AddSink(
            [this](LogLevel, std::string_view text) { messages.emplace_back(text); });
        engine->SetSceneBuilder(std::make_unique<DataSceneBuilder>());
        RegisterAnimTypes(engine->types());
        RegisterRenderTypes(engine->types());
        RegisterModelSceneTypes(engine->types());
        engine->AddSubsystem<AnimationSystem>(*engine);
        // A borrowed pointer into the engine's own subsystem, set again by each Compose because
        // the former renderer goes with its engine.
        renderer = &engine->AddSubsystem<Renderer>(*engine, Renderer::CreateNullBackend());
        engine->AddSubsystem<ModelLibrary>(engine->log(), modelDir);
    }
    // A scene of one object per ModelInstance given (its fields as JSON text).
    bool Load(std::initializer_list<const char*> instances) {
        // Names the objects M0, M1 and so on, in the order given. Fields of "model": "soldier"
        // become {"name": "M0", "components": [{"type": "ModelInstance", "model": "soldier"}]},
        // with a comma before each object but the first.
        std::string objects;
        int n = 0;
        for (const char* fields : instances) {
            objects += std::string(n ? "," : "") + R"({"name": "M)" + std::to_string(n) +
                       R"(", "components": [{"type": "ModelInstance", )" + fields + "}]}";
            ++n;
        }
        return engine->LoadSceneFromJson(R"({"name": "T", "objects": [)" + objects + "]}",
                                         "T.json");
    }
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
    std::vector<std::string> messages;
};

TEST_F(ModelInstanceTest, ASoldierShowsOnItsBonesAndWalks) {
    // Two instances of one model that differ in clip and shadow flag: enough to show that the mesh
    // is shared while the poses and draw settings stay apart.
    ASSERT_TRUE(Load({R"("model": "soldier", "clip": "walk")",
                      R"("model": "soldier", "clip": "idle", "castShadows": false)"}));
    engine->Step(1.0 / 60);
    EXPECT_THAT(messages, ::testing::IsEmpty());
    GameObject* soldier = engine->Find("M0");
    ASSERT_NE(soldier, nullptr);
    EXPECT_TRUE(soldier->GetComponent<ModelInstance>()->shown());
    EXPECT_NE(engine->Find("M0/Hips"), nullptr) << "the skeleton is built under the object";
    Animator* animator = soldier->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // With a clip and no controller, the animator ends up in a state that carries the clip's name.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("walk"));
    auto* skinned = soldier->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    EXPECT_EQ(skinned->mesh()->jointCount(), 18);  // the humanoid bones and the weapon hand
    EXPECT_EQ(skinned->mesh()->submeshes.size(), 2u);
    // Both soldiers share one mesh; the null renderer still gathers their poses.
    EXPECT_EQ(engine->Find("M1")->GetComponent<SkinnedMeshRenderer>()->mesh(), skinned->mesh());
    const auto& batches = renderer->lastFrame().skinned;
    ASSERT_EQ(batches.size(), 2u);  // shadow flags differ
    // A copy, not a reference, because the steps below render new frames and the old palette is
    // needed for comparison.
    const std::vector<float> first = batches[0].palette;
    for (int i = 0; i < 20; ++i)
        engine->Step(1.0 / 60);
    EXPECT_NE(renderer->lastFrame().skinned[0].palette, first) << "the walk moves the joints";
}

// The renderer's mesh is the one copy of a model's vertices kept for the run.
TEST_F(ModelInstanceTest, ALoadedModelHoldsItsVerticesOnce) {
    const auto loaded = engine->GetSubsystem<ModelLibrary>()->Get("soldier");
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->mesh, nullptr);
    EXPECT_FALSE(loaded->mesh->positions.empty());
    // The mesh data is dropped from the model once the render mesh holds it, while the joints and
    // clips checked below stay available for building skeletons and animators.
    EXPECT_THAT(loaded->model.meshes, ::testing::IsEmpty());
    EXPECT_FALSE(loaded->model.skin.joints.empty());
    EXPECT_FALSE(loaded->model.clips.empty());
}

// Supplies controllers from a lambda that also records the paths asked for. One instance gets a
// controller and a clip, the other a controller that does not exist.
TEST_F(ModelInstanceTest, PlaysTheControllerItNames) {
    std::vector<std::string> asked;
    // Installed before the scene is loaded, so the source is in place when the instances ask for
    // their controllers.
    engine->GetSubsystem<AnimationSystem>()->SetControllerSource(
        [&asked](const std::string& path) -> std::shared_ptr<const AnimatorController> {
            asked.push_back(path);
            // A null result tells the animation system that the controller could not be loaded.
            if (path != "anim/Runner")
                return nullptr;
            auto controller = std::make_shared<AnimatorController>();
            AnimatorLayer layer;
            layer.name = "Base";
            AnimatorState run;
            // Deliberately named unlike its clip "run" and unlike the instance's clip "idle", so
            // being in "Sprint" can come from this controller alone.
            run.name = "Sprint";
            run.clip = "run";
            layer.states.push_back(run);
            controller->layers.push_back(layer);
            return controller;
        });
    ASSERT_TRUE(Load({R"("model": "soldier", "controller": "anim/Runner", "clip": "idle")",
                      R"("model": "soldier", "controller": "anim/Missing")"}));
    engine->Step(1.0 / 60);
    // One request per instance, in scene order; a failed path is not asked for again.
    EXPECT_THAT(asked, ::testing::ElementsAre("anim/Runner", "anim/Missing"));
    EXPECT_TRUE(engine->Find("M0")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName(
        "Sprint"))
        << "the controller wins over the clip";
    // A controller that cannot be loaded is the animation system's one message; the model
    // still shows, at rest.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], ::testing::HasSubstr("anim/Missing"));
    EXPECT_NE(engine->Find("M1")->GetComponent<SkinnedMeshRenderer>(), nullptr);
}

// A wrong clip name costs the animation, not the model: it is reported once and the mesh is still
// shown.
TEST_F(ModelInstanceTest, AnUnknownClipIsOneMessageAndTheModelStillShows) {
    ASSERT_TRUE(Load({R"("model": "soldier", "clip": "moonwalk")"}));
    engine->Step(1.0 / 60);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], ::testing::HasSubstr("no clip \"moonwalk\""));
    EXPECT_NE(engine->Find("M0")->GetComponent<SkinnedMeshRenderer>(), nullptr);
}

// Runs several kinds of bad model name through a fresh engine and expects the same result: one
// message and two objects left without bones or a renderer.
TEST_F(ModelInstanceTest, AModelThatCannotLoadIsOneMessageNamingTheFileAndAnEmptyObject) {
    // The same directory is reused by later runs: create_directories accepts an existing one and
    // the two files are overwritten.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "vantage_model_instance_test";
    std::filesystem::create_directories(dir);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the library reads it.
    std::ofstream(dir / "junk.gltf") << "this is not glTF";
    // Starts as valid glTF and breaks off inside a key, so the parser fails partway rather than at
    // the first character.
    std::ofstream(dir / "cut.gltf") << R"({"asset": {"version": "2.0"}, "meshes": [{"primiti)";
    // A directory that carries a model file's name: the path exists but cannot be read as a file.
    std::filesystem::create_directories(dir / "folder.gltf");
    struct Case {
        const char* name;
        const char* named;  // what the message names
    };
    // The first four fail at the file and the message names that file. The last three, an absolute
    // path, one that climbs out of the directory and an empty name, are refused as names.
    const Case cases[] = {
        {"missing", "missing.gltf"},
        {"junk", "junk.gltf"},
        {"cut", "cut.gltf"},
        {"folder.gltf", "folder.gltf: not a file"},
        {"/dev/zero", "\"/dev/zero\" not shown: not a model name"},  // never read
        {"../models/soldier", "not a model name"},
        {"", "not a model name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine brings a new library, so nothing remembered from the previous case can hide
        // or add a message.
        Compose(dir);
        // Cleared after Compose, so that lines logged while engines are swapped do not count
        // towards the one expected message.
        messages.clear();
        // Builds the field text, for example "model": "junk". It has to outlive the Load call,
        // which takes pointers into it.
        const std::string fields = std::string(R"("model": ")") + c.name + "\"";
        // Two objects name it: the file is read and reported once.
        ASSERT_TRUE(Load({fields.c_str(), fields.c_str()}));
        engine->Step(1.0 / 60);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_THAT(messages[0], ::testing::HasSubstr(c.named));
        for (const char* object : {"M0", "M1"}) {
            GameObject* o = engine->Find(object);
            ASSERT_NE(o, nullptr);
            // Not shown, no renderer and no children: nothing half-built is left on the object.
            EXPECT_FALSE(o->GetComponent<ModelInstance>()->shown());
            EXPECT_EQ(o->GetComponent<SkinnedMeshRenderer>(), nullptr);
            EXPECT_EQ(o->transform().childCount(), 0);
        }
        EXPECT_TRUE(renderer->lastFrame().skinned.empty());
    }
}

// A model without a skin (a weapon) draws on one joint: its own object.
TEST(SkinnedMeshFromModelTest, AnUnskinnedMeshGoesOnAJointAfterTheSkin) {
    Model model;
    // Two skin joints, numbered 0 and 1, so a joint added after them gets index 2.
    model.skin.joints.resize(2);
    ModelMesh skinned;
    skinned.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    skinned.joints = {{1, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
    skinned.weights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}};
    skinned.indices = {0, 1, 2};
    skinned.submeshes = {{0, 3, 0}};
    // Has no joints or weights, which is what marks it as unskinned.
    ModelMesh gun;
    gun.positions = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    // Not in ascending order, so a merge that renumbered the vertices instead of offsetting the
    // indices would be noticed.
    gun.indices = {0, 2, 1};
    gun.submeshes = {{0, 3, 1}};
    model.meshes = {skinned, gun};
    model.materials = {{"Uniform", {0, 1, 0, 1}}, {"Steel", {0.5f, 0.5f, 0.5f, 1}}};

    const auto mesh = SkinnedMeshFromModel(model);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(NeedsRootJoint(model));
    // The skin's two joints plus one for the unskinned mesh.
    EXPECT_EQ(mesh->jointCount(), 3);
    // The gun's vertices follow the three skinned ones, so its indices 0, 2, 1 move up by 3 and
    // become 3, 5, 4.
    EXPECT_THAT(mesh->indices, ::testing::ElementsAre(0, 1, 2, 3, 5, 4));
    ASSERT_EQ(mesh->submeshes.size(), 2u);
    // The gun's submesh began at index 0 of its own mesh and now begins after the three indices of
    // the first.
    EXPECT_EQ(mesh->submeshes[1].firstIndex, 3u);
    // Submesh 1 uses material 1, "Steel", whose red is 0.5; the first material's red is 0.
    EXPECT_EQ(mesh->submeshes[1].color.r, 0.5f);
    // Vertex 4 is the gun's second vertex and follows the added joint 2. Vertex 2, checked next,
    // keeps the joints it had in its skin.
    EXPECT_EQ(mesh->joints[4], (std::array<uint16_t, 4>{2, 0, 0, 0}));
    EXPECT_EQ(mesh->joints[2], (std::array<uint16_t, 4>{0, 1, 0, 0}));
}

}  // namespace
