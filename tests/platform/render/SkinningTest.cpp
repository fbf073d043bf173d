// The skinning arithmetic the shader runs, on its CPU reference: joint matrices gathered from
// the bones, blended by the vertex weights.

#include <gtest/gtest.h>

#include "SkinnedFixture.h"
#include "platform/render/Skinning.h"

namespace {

using namespace platform;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class SkinningTest : public ::testing::Test {
protected:
    void SetUp() override { engine.CreateEmptyScene("T"); }
    std::vector<float> Palette(const SkinnedArm& arm) const {
        std::vector<float> palette;
        arm.renderer->AppendPalette(palette);
        return palette;
    }
    Engine engine;
};

TEST_F(SkinningTest, AtTheBindPoseEveryVertexStaysPut) {
    SkinnedArm arm(engine, SkinnedArm::Mesh());
    const std::vector<float> palette = Palette(arm);
    ASSERT_EQ(palette.size(), 2u * Skinning::kFloatsPerJoint);
    const auto mesh = arm.renderer->mesh();
    for (size_t v = 0; v < mesh->positions.size(); ++v)
        ExpectNear(
            Skinning::Point(palette.data(), mesh->joints[v], mesh->weights[v], mesh->positions[v]),
            mesh->positions[v]);
}

// The elbow turned 90 degrees about Z (+Y turns towards -X): a vertex a metre above the
// elbow swings to a metre left of it, the elbow's own vertex stays, and split weights blend
// the two joints' results linearly.
TEST_F(SkinningTest, AnElbowTurnedAQuarterMovesItsVerticesByTheirWeights) {
    struct Case {
        const char* what;
        std::array<uint16_t, 4> joints;
        Vector4 weights;
        Vector3 bind, expected;
    };
    const Case cases[] = {
        {"above the elbow, all elbow", {1, 0, 0, 0}, {1, 0, 0, 0}, {0, 2, 0}, {-1, 1, 0}},
        {"at the elbow", {1, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0}, {0, 1, 0}},
        {"beside the forearm", {1, 0, 0, 0}, {1, 0, 0, 0}, {0.2f, 2, 0}, {-1, 1.2f, 0}},
        {"half shoulder, half elbow",
         {0, 1, 0, 0},
         {0.5f, 0.5f, 0, 0},
         {0, 2, 0},
         {-0.5f, 1.5f, 0}},
        {"weights in the last slot", {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 2, 0}, {-1, 1, 0}},
    };
    SkinnedArm arm(engine, SkinnedArm::Mesh());
    arm.elbow->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    const std::vector<float> palette = Palette(arm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(Skinning::Point(palette.data(), c.joints, c.weights, c.bind), c.expected);
    }
    // The normal turns with the bone and keeps its length.
    ExpectNear(Skinning::Normal(palette.data(), {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0}), {0, 1, 0});
}

// The palette is in world space: the object's own move and turn are in every joint matrix.
TEST_F(SkinningTest, TheObjectsPlaceIsInTheJointMatrices) {
    SkinnedArm arm(engine, SkinnedArm::Mesh(), {5, 0, 2});
    arm.object->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // +X turns to -Z
    arm.elbow->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    const std::vector<float> palette = Palette(arm);
    ExpectNear(Skinning::Point(palette.data(), {1, 0, 0, 0}, {1, 0, 0, 0}, {0, 2, 0}), {5, 1, 3});
}

// A ragdoll or a level may destroy a bone: its vertices fall back to the bind pose relative
// to the object rather than to a matrix of a transform that is gone.
TEST_F(SkinningTest, ADestroyedBoneLeavesItsVerticesAtTheBindPose) {
    SkinnedArm arm(engine, SkinnedArm::Mesh(), {0, 0, 3});
    arm.elbow->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    engine.Destroy(&arm.elbow->gameObject());
    engine.Step(1.0 / 60);
    const std::vector<float> palette = Palette(arm);
    ExpectNear(Skinning::Point(palette.data(), {1, 0, 0, 0}, {1, 0, 0, 0}, {0, 2, 0}), {0, 2, 3});
}

}  // namespace
