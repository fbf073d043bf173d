// The loader on small files written here: the frame conversion on a known node, and one
// message naming the file and the place for each kind of damage.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "SmallGltf.h"
#include "platform/data/DataError.h"
#include "platform/model/BuildModelSkeleton.h"
#include "platform/model/ModelLoader.h"

namespace model_test {
namespace {

using namespace platform;
using ::testing::HasSubstr;

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

std::string Error(const std::function<void()>& load) {
    try {
        load();
    } catch (const DataError& e) {
        return e.what();
    }
    return "(no error)";
}

class ModelLoaderTest : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vantage_model_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

// glTF's right-handed frame (+X the model's left) becomes the engine's left-handed one: the
// same node, the same turn, seen with X mirrored.
TEST_F(ModelLoaderTest, ConvertsGltfsFrameToTheEngines) {
    const Model model = ModelLoader::Load(Write("small.gltf", SmallGltf{}.Json().dump()));
    ASSERT_EQ(model.skin.joints.size(), 2u);
    const ModelJoint& tip = model.skin.joints[1];
    EXPECT_EQ(tip.parent, 0);
    ExpectNear(tip.restPosition, {-1, 0, 0});
    // glTF's turn takes the model's front (+Z) to its +X, the model's left: here -X.
    ExpectNear(tip.restRotation * Vector3{0, 0, 1}, {-1, 0, 0});
    ExpectNear(tip.restRotation * Vector3{0, 1, 0}, {0, 1, 0});
    // Vertices mirror, triangles keep their fronts by swapping two corners.
    ExpectNear(model.meshes[0].positions[1], {-1, 0, 0});
    EXPECT_THAT(model.meshes[0].indices, ::testing::ElementsAre(0, 2, 1));
    // The inverse bind matrix still takes the joint's bind pose to the identity.
    Engine engine;
    engine.CreateEmptyScene("T");
    GameObject& root = engine.CreateObject("Model");
    std::vector<Transform*> bones = BuildModelSkeleton(engine, model.skin, root.transform());
    ExpectNear(bones[1]->position(), {-1, 1, 0});
    const Matrix4x4 bind = tip.inverseBind * bones[1]->localToWorldMatrix();
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(bind.m[k], Matrix4x4::Identity().m[k], 1e-5f) << k;
    // Animated keys convert the same way; the curve comes from the extras.
    const auto clip = model.Clip("turn");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 1);
    ASSERT_EQ(clip->tracks.size(), 1u);
    EXPECT_EQ(clip->tracks[0].bone, "Tip");
    ExpectNear(clip->tracks[0].rotations[1].value * Vector3{0, 0, 1}, {-1, 0, 0});
    ASSERT_EQ(clip->curves.size(), 1u);
    EXPECT_EQ(clip->curves[0].name, "IK Left Foot");
    EXPECT_FLOAT_EQ(clip->curves[0].keys[1].value, 0);
    EXPECT_FLOAT_EQ(model.materials[0].baseColor.b, 0.8f);
}

// An exporter may write a node's matrix instead of its TRS: the joint rests the same.
TEST_F(ModelLoaderTest, AJointGivenAsAMatrixRestsAsItsTRS) {
    nlohmann::json doc = SmallGltf{}.Json();
    doc["nodes"][1].erase("translation");
    doc["nodes"][1].erase("rotation");
    doc["nodes"][1]["matrix"] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1};
    const Model model = ModelLoader::Load(Write("matrix.gltf", doc.dump()));
    const ModelJoint& tip = model.skin.joints[1];
    ExpectNear(tip.restPosition, {-1, 0, 0});
    ExpectNear(tip.restRotation * Vector3{0, 0, 1}, {-1, 0, 0});
    ExpectNear(tip.restRotation * Vector3{1, 0, 0}, {0, 0, 1});
    ExpectNear(tip.restScale, {1, 1, 1});
}

// The binary container holds the same document (its buffer still a data: URI here).
TEST_F(ModelLoaderTest, ReadsTheBinaryContainerToo) {
    std::string json = SmallGltf{}.Json().dump();
    json.append((4 - json.size() % 4) % 4, ' ');
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    const std::string glb = "glTF" + u32(2) + u32(static_cast<uint32_t>(20 + json.size())) +
                            u32(static_cast<uint32_t>(json.size())) + "JSON" + json;
    const Model model = ModelLoader::Load(Write("small.glb", glb));
    ASSERT_EQ(model.skin.joints.size(), 2u);
    ExpectNear(model.skin.joints[1].restPosition, {-1, 0, 0});
    EXPECT_EQ(model.meshes[0].indices.size(), 3u);
}

TEST_F(ModelLoaderTest, AMissingOrForeignFileIsOneMessageNamingIt) {
    const std::string missing = (dir / "nothing.gltf").string();
    EXPECT_THAT(Error([&] { ModelLoader::Load(missing); }),
                HasSubstr(missing + ": cannot be opened"));
    const std::string text = Write("notes.gltf", "these are not the droids");
    EXPECT_THAT(Error([&] { ModelLoader::Load(text); }),
                HasSubstr(text + ": not a readable glTF 2.0 file"));
    const std::string glb = Write("cut.glb", std::string("glTF\x02\0\0\0", 8));
    EXPECT_THAT(Error([&] { ModelLoader::Load(glb); }),
                HasSubstr(glb + ": not a readable glTF 2.0 file"));
}

struct Damage {
    const char* what;
    std::function<void(SmallGltf&)> data;      // damages the vertex or key data
    std::function<void(nlohmann::json&)> doc;  // then the document
    const char* message;                       // after "<file>: "
};

const Damage kDamage[] = {
    {"no POSITION",
     {},
     [](auto& d) { d["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); },
     "meshes[0].primitives[0].attributes: no POSITION accessor"},
    {"an accessor that does not exist",
     {},
     [](auto& d) { d["meshes"][0]["primitives"][0]["attributes"]["WEIGHTS_0"] = 40; },
     "meshes[0].primitives[0].attributes.WEIGHTS_0: accessor 40 does not exist"},
    {"an accessor past its buffer view",
     {},
     [](auto& d) { d["accessors"][0]["count"] = 4000; },
     "meshes[0].primitives[0].attributes.POSITION (accessors[0]): 4000 elements run past"},
    {"a joint outside the skin",
     [](auto& g) { g.joints[2][1] = 7; },
     {},
     "meshes[0].primitives[0].attributes.JOINTS_0[2]: joint 7 out of range (the skin has 2"},
    {"weights that do not sum to 1",
     [](auto& g) {
         g.weights[1] = {0.5f, 0.2f, 0, 0};
     },
     {},
     "meshes[0].primitives[0].attributes.WEIGHTS_0[1]: weights sum to 0.7"},
    {"an index past the vertices",
     [](auto& g) { g.indices[2] = 3; },
     {},
     "meshes[0].primitives[0].indices[2]: vertex 3 of 3"},
    {"a channel on a node outside the skin",
     {},
     [](auto& d) { d["animations"][0]["channels"][0]["target"]["node"] = 2; },
     "animations[0].channels[0].target: node 2 (Mesh) is not a joint of the skin"},
    {"key times out of order",
     [](auto& g) {
         g.times = {1, 0.5f};
     },
     {},
     "animations[0].samplers[0].input[1]: key times must be finite, from 0 and ascending"},
    {"a curve with fewer values than times",
     {},
     [](auto& d) { d["animations"][0]["extras"]["curves"]["IK Left Foot"]["values"] = {1}; },
     "animations[0].extras.curves.IK Left Foot: 2 times and 1 values"},
    {"nodes that are their own ancestors",
     {},
     [](auto& d) { d["nodes"][1]["children"] = {0}; },
     "nodes[0]: its parents form a cycle"},
    {"too few inverse bind matrices",
     {},
     [](auto& d) { d["accessors"][6]["count"] = 1; },
     "skins[0].inverseBindMatrices: 1 matrices for 2 joints"},
};

TEST_F(ModelLoaderTest, EachDamageIsOneMessageNamingThePlace) {
    for (const Damage& damage : kDamage) {
        SmallGltf gltf;
        if (damage.data)
            damage.data(gltf);
        nlohmann::json doc = gltf.Json();
        if (damage.doc)
            damage.doc(doc);
        const std::string path = Write("damaged.gltf", doc.dump());
        EXPECT_THAT(Error([&] { ModelLoader::Load(path); }),
                    HasSubstr(path + ": " + damage.message))
            << damage.what;
        // The same text from memory reads no other file and names its label.
        EXPECT_THAT(Error([&] { ModelLoader::LoadFromMemory(doc.dump(), "mem"); }),
                    HasSubstr(std::string("mem: ") + damage.message))
            << damage.what;
    }
}

}  // namespace
}  // namespace model_test
