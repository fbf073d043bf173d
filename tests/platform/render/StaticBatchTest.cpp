// Under GL, still opaque meshes are drawn merged into static batches: the picture is the one
// drawing each mesh on its own gives, and a batched object that is disabled, destroyed, moved
// or recoloured shows it in the next frame drawn.

#include <gtest/gtest.h>

#include <functional>

#include "GLSceneTest.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/StaticBatches.h"

namespace {

using namespace platform;

// Scene shared by the tests here: a camera tilted 20 degrees down at a large ground plane, a
// shadowed sun and fog from 5 m, with helpers to add shapes and read frames back.
class StaticBatchTest : public GLSceneTest {
public:
    void SetUp() override {
        GLSceneTest::SetUp();
        // A skip raised in the base SetUp ends that function but not this one, so without this
        // check the scene would be built on an engine that may not exist.
        if (IsSkipped())
            return;
        MainCamera({0, 3, -2}).transform().SetRotation(Quaternion::Euler(20, 0, 0));
        Sun({50, 30, 0}, true);
        engine->CreateObject("Settings").AddComponent<RenderSettings>()->fogStart = 5;
        // The ground is a mesh too, which is why the tests compare batchedMeshes with a lower
        // bound and not an exact count.
        Shape(MeshShape::Plane, {0, 0, 10}, {30, 1, 30}, Color{0.5f, 0.6f, 0.4f, 1});
    }
    GameObject& Shape(MeshShape shape, Vector3 position, Vector3 size, Color color) {
        GameObject& o = engine->CreateObject("Shape");
        o.transform().SetPosition(position);
        auto* f = o.AddComponent<MeshFilter>();
        f->shape = shape;
        f->size = size;
        o.AddComponent<MeshRenderer>()->color = color;
        return o;
    }
    // Steps kStillFrames + 2 frames, since the loop includes both ends. Shapes are merged once
    // they have stood still long enough, so a test calls this after placing its shapes and before
    // it looks at batchedMeshes.
    void StepUntilStill() {
        for (int i = 0; i <= StaticBatches::kStillFrames + 1; ++i)
            engine->Step(1.0 / 60);
    }
    FrameImage Frame() {
        FrameImage image;
        EXPECT_TRUE(renderer->ReadLastFrame(image));
        return image;
    }
};

// A place of many materials: colours, a texture repeated, turned and unevenly scaled boxes
// (their normals), round shapes, shadows and fog.
TEST_F(StaticBatchTest, BatchedAndUnbatchedFramesAreTheSame) {
    // Twelve shapes from x = -6 to x = 5 in four rows of depth. Every third one is a sphere, and
    // the even ones get the texture. The height grows from 1.2 to 2.3 and the turn by 25 degrees a
    // step, so no two have the same transform.
    for (int i = 0; i < 12; ++i) {
        const float x = -6.0f + static_cast<float>(i);
        GameObject& box = Shape(i % 3 == 0 ? MeshShape::Sphere : MeshShape::Box,
                                {x, 0.6f, 6.0f + static_cast<float>(i % 4) * 2},
                                {0.8f, 1.2f + 0.1f * static_cast<float>(i), 0.6f},
                                Color{0.2f + 0.05f * static_cast<float>(i), 0.4f, 0.7f, 1});
        box.transform().SetRotation(Quaternion::Euler(0, 25.0f * static_cast<float>(i), 10));
        if (i % 2 == 0) {
            auto* r = box.GetComponent<MeshRenderer>();
            r->texture = "bricks";
            r->textureScale = {2, 3};
        }
    }
    StepUntilStill();
    EXPECT_GE(renderer->stats().batchedMeshes, 12);
    const int batchedDraws = renderer->stats().meshDraws;
    // Copied now because the next Step replaces the last frame.
    const FrameImage batched = Frame();

    renderer->SetStaticBatching(false);
    engine->Step(1.0 / 60);
    EXPECT_EQ(renderer->stats().batchedMeshes, 0);
    // Equal pictures alone would also pass if nothing were merged, so the batched frame must have
    // needed fewer draws as well.
    EXPECT_LT(batchedDraws, renderer->stats().meshDraws);
    const FrameImage alone = Frame();
    ASSERT_EQ(batched.rgba.size(), alone.rgba.size());
    int differing = 0;
    // Compares channel bytes, not pixels. A difference of up to 2 in 255 is taken as rounding,
    // since merged vertices may go through their transforms in another order of arithmetic.
    for (size_t i = 0; i < alone.rgba.size(); ++i)
        differing += std::abs(alone.rgba[i] - batched.rgba[i]) > 2 ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

// One way of changing a batched box, and what should then be seen at the place where it stood.
struct Change {
    const char* name;
    std::function<void(Engine&, GameObject&)> apply;
    bool turnsGreen = false;  // else the box is gone from where it stood
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const Change& change, std::ostream* os) {
    *os << change.name;
}

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test and a second such base would be ambiguous.
class StaticBatchChangeTest : public StaticBatchTest,
                              public ::testing::WithParamInterface<Change> {};

// Compares channels instead of testing for an exact colour, so shading and fog may alter the box.
// The ground's 0.5 red against 0.6 green fails it.
bool Red(Color c) {
    return c.r > c.g + 0.3f;
}

TEST_P(StaticBatchChangeTest, AChangedBatchedObjectShowsItInTheNextFrame) {
    const Color red{0.9f, 0.1f, 0.1f, 1};
    GameObject& box = Shape(MeshShape::Box, {0, 0.5f, 6}, {1, 1, 1}, red);
    Shape(MeshShape::Box, {-2, 0.5f, 6}, {1, 1, 1}, red);  // its batch's other member
    StepUntilStill();
    ASSERT_GE(renderer->stats().batchedMeshes, 2);
    // The box is 1 m deep and centred on z = 6, so its near face is at z = 5.5. This also proves
    // that red was visible there before the change.
    ASSERT_TRUE(Red(PixelAt({0, 0.5f, 5.5f})));

    GetParam().apply(*engine, box);
    // A single step, not StepUntilStill: the change has to show at once, without waiting for the
    // meshes to count as still again.
    engine->Step(1.0 / 60);
    const Color after = PixelAt({0, 0.5f, 5.5f});
    if (GetParam().turnsGreen)
        EXPECT_GT(after.g, after.r + 0.3f);
    else
        EXPECT_FALSE(Red(after)) << "the box is gone from where it stood";
    EXPECT_TRUE(Red(PixelAt({-2, 0.5f, 5.5f}))) << "the other member is still drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StaticBatchChangeTest,
    ::testing::Values(Change{"Disabled", [](Engine&, GameObject& o) { o.SetActive(false); }},
                      Change{"Destroyed", [](Engine& e, GameObject& o) { e.Destroy(&o); }},
                      Change{"RendererDisabled",
                             [](Engine&, GameObject& o) {
                                 o.GetComponent<MeshRenderer>()->SetEnabled(false);
                             }},
                      Change{"MovedAway",
                             [](Engine&, GameObject& o) {
                                 o.transform().SetPosition({0, 0.5f, 60});
                             }},
                      Change{"Recoloured",
                             [](Engine&, GameObject& o) {
                                 o.GetComponent<MeshRenderer>()->color = {0.1f, 0.9f, 0.1f, 1};
                             },
                             true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
