// Skinned meshes are gathered into one batch per mesh (and layer and shadow flags), and the GL
// renderer draws a batch with one instanced draw a submesh however many objects it holds.

#include <gtest/gtest.h>

#include "DriverLeaks.h"
#include "SkinnedFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/Skinning.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;

constexpr int kSquad = 40;

// The translation of instance `i`'s joint `joint` in a batch's palette.
Vector3 JointOrigin(const RenderFrame::SkinnedBatch& b, int i, int joint) {
    const float* rows = b.palette.data() + (static_cast<size_t>(i) * b.mesh->jointCount() + joint) *
                                               Skinning::kFloatsPerJoint;
    return {rows[3], rows[7], rows[11]};
}

TEST(SkinnedBatchTest, ObjectsSharingAMeshAndLayerAreOneBatchOfInstances) {
    Engine engine;
    engine.CreateEmptyScene("T");
    Renderer& renderer = engine.AddSubsystem<Renderer>(engine, Renderer::CreateNullBackend());
    const auto soldier = SkinnedArm::Mesh(), other = SkinnedArm::Mesh();
    for (int i = 0; i < kSquad; ++i)
        SkinnedArm(engine, soldier, {static_cast<float>(i), 0, 0});
    SkinnedArm(engine, other, {0, 0, 7});
    SkinnedArm onLayer(engine, soldier, {0, 0, 8});
    onLayer.object->SetLayer(5);
    SkinnedArm noShadow(engine, soldier, {0, 0, 9});
    noShadow.renderer->castShadows = false;
    SkinnedArm disabled(engine, soldier, {0, 0, 10});
    disabled.renderer->SetEnabled(false);

    renderer.Gather();
    const auto& batches = renderer.lastFrame().skinned;
    ASSERT_EQ(batches.size(), 4u);
    const RenderFrame::SkinnedBatch& squad = batches[0];
    EXPECT_EQ(squad.mesh, soldier.get());
    EXPECT_EQ(squad.instances, kSquad);
    ASSERT_EQ(squad.palette.size(),
              static_cast<size_t>(kSquad * soldier->jointCount() * Skinning::kFloatsPerJoint));
    // Instance i is the i-th arm: its elbow 1 m up at x = i.
    for (int i : {0, 17, kSquad - 1}) {
        const Vector3 elbow = JointOrigin(squad, i, 1);
        EXPECT_NEAR(elbow.x, static_cast<float>(i), 1e-5f);
        EXPECT_NEAR(elbow.y, 0, 1e-5f) << "the inverse bind takes the elbow's 1 m back out";
    }
    for (size_t b = 1; b < batches.size(); ++b)
        EXPECT_EQ(batches[b].instances, 1) << b;
    EXPECT_EQ(batches[1].mesh, other.get());
    EXPECT_EQ(batches[2].layer, 5);
    EXPECT_FALSE(batches[3].castShadows);

    // Next frame, with the squad gone from view, its batch is gone too.
    for (SkinnedMeshRenderer* r : engine.FindObjectsOfType<SkinnedMeshRenderer>())
        if (r->mesh() == soldier.get())
            r->SetEnabled(false);
    renderer.Gather();
    ASSERT_EQ(renderer.lastFrame().skinned.size(), 1u);
    EXPECT_EQ(renderer.lastFrame().skinned[0].mesh, other.get());
}

TEST(SkinnedBatchTest, ACrowdBeyondABatchsInstancesTakesAnotherBatch) {
    Engine engine;
    engine.CreateEmptyScene("T");
    Renderer& renderer = engine.AddSubsystem<Renderer>(engine, Renderer::CreateNullBackend());
    const auto mesh = SkinnedArm::Mesh();
    constexpr int kMax = RenderFrame::SkinnedBatch::kMaxInstances;
    for (int i = 0; i < kMax + 3; ++i)
        SkinnedArm(engine, mesh, {static_cast<float>(i), 0, 0});
    renderer.Gather();
    const auto& batches = renderer.lastFrame().skinned;
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].instances, kMax);
    EXPECT_EQ(batches[1].instances, 3);
    EXPECT_EQ(batches[1].palette.size(), 3u * 2 * Skinning::kFloatsPerJoint);
}

// Forty arms under GL: one draw a submesh a pass, and the shader puts a turned forearm where
// the CPU reference says.
class SkinnedDrawTest : public ::testing::Test {
public:
    DriverLeaksIgnored driverLeaks;
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    GLRenderBackend* gl = nullptr;
    Renderer* renderer = nullptr;

    void SetUp() override {
        std::string error;
        WindowOptions options;
        options.vsync = false;
        options.width = 320;
        options.height = 240;
        window = Window::Create(options, error);
        if (!window)
            GTEST_SKIP() << "no GL context here: " << error;
        auto backend = Renderer::CreateGLBackend(*window, error);
        if (!backend)
            GTEST_SKIP() << "GL renderer unusable: " << error;
        gl = static_cast<GLRenderBackend*>(backend.get());
        engine = std::make_unique<Engine>();
        engine->CreateEmptyScene("T");
        renderer = &engine->AddSubsystem<Renderer>(*engine, std::move(backend));
        renderer->KeepLastFrame(true);
        GameObject& cam = engine->CreateObject("Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 1, -6});
        auto* camera = cam.AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color{0, 0, 0, 1};
    }
    void TearDown() override {
        engine.reset();
        window.reset();
    }
    Light* AddSun(bool shadows) {
        GameObject& sun = engine->CreateObject("Sun");
        sun.transform().SetRotation(Quaternion::Euler(50, -30, 0));
        auto* light = sun.AddComponent<Light>();
        light->shadows = shadows;
        return light;
    }
    Color PixelAt(Vector3 world) {
        const Vector3 s = Camera::main(*engine)->WorldToScreenPoint(world);
        FrameImage image;
        EXPECT_TRUE(renderer->ReadLastFrame(image));
        const size_t i = (static_cast<size_t>(s.y) * static_cast<size_t>(image.width) +
                          static_cast<size_t>(s.x)) *
                         4;
        return {image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f, 1};
    }
};

TEST_F(SkinnedDrawTest, FortyInstancesTakeOneDrawAPass) {
    const auto mesh = SkinnedArm::Mesh();
    for (int i = 0; i < kSquad; ++i)
        SkinnedArm(*engine, mesh, {static_cast<float>(i % 8) - 4, 0, static_cast<float>(i / 8)});
    Light* sun = AddSun(false);
    engine->Step(1.0 / 60);
    EXPECT_EQ(gl->skinnedDrawCalls(), 1);  // red and blue: the colours are per vertex
    sun->shadows = true;
    engine->Step(1.0 / 60);
    EXPECT_EQ(gl->skinnedDrawCalls(), 2);  // and again into the shadow map
}

TEST_F(SkinnedDrawTest, TheShaderPutsATurnedForearmWhereTheReferenceDoes) {
    AddSun(false);
    SkinnedArm arm(*engine, SkinnedArm::Mesh(), {0.5f, 0, 0});
    arm.elbow->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    engine->Step(1.0 / 60);
    std::vector<float> palette;
    arm.renderer->AppendPalette(palette);
    // Inside the blue forearm triangle (bind: elbow, tip, tip + 0.2 m to the side).
    const Vector3 bindInside{0.05f, 1.7f, 0};
    const Vector3 inside = Skinning::Point(palette.data(), {1, 0, 0, 0}, {1, 0, 0, 0}, bindInside);
    const Color turned = PixelAt(inside);
    EXPECT_GT(turned.b, 0.1f);
    EXPECT_LT(turned.r, 0.05f);
    // Where the forearm stood before the turn there is only background.
    const Color before = PixelAt(bindInside + Vector3{0.5f, 0, 0});
    EXPECT_LT(before.r + before.g + before.b, 0.05f);
}

// Each pass leaves out the instances its view cannot reach, judged by the posed joints (not
// the object's place): an arm whose object stands outside the view but whose forearm is turned
// into it is still drawn.
TEST_F(SkinnedDrawTest, InstancesOutOfViewAreLeftOutAndOnesReachingInAreDrawn) {
    AddSun(false);
    const auto mesh = SkinnedArm::Mesh();
    SkinnedArm(*engine, mesh, {0, 0, 0});               // in view
    SkinnedArm(*engine, mesh, {0, 0, -20});             // behind the camera
    SkinnedArm reaching(*engine, mesh, {-5.8f, 1, 0});  // off the left edge of the view
    // Turned to point along +X: the upper arm stays outside, the forearm reaches into view.
    reaching.shoulder->SetLocalRotation(Quaternion::Euler(0, 0, -90));
    engine->Step(1.0 / 60);
    EXPECT_EQ(renderer->stats().skinnedCulled, 1);
    std::vector<float> palette;
    reaching.renderer->AppendPalette(palette);
    const Vector3 forearm =
        Skinning::Point(palette.data(), {1, 0, 0, 0}, {1, 0, 0, 0}, Vector3{0.05f, 1.7f, 0});
    ASSERT_GT(Camera::main(*engine)->WorldToScreenPoint(forearm).x, 0);
    EXPECT_GT(PixelAt(forearm).b, 0.1f) << "the forearm reaching into the view";
    const Color inView = PixelAt({0.05f, 0.5f, 0});
    EXPECT_GT(inView.r, 0.1f) << "the arm in view";
}

}  // namespace
