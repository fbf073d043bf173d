// Which RenderSettings lights a frame: the one enabled last. A scene carries its own, and a
// level built into it from a template brings its place's, which must win while it is there.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace {

using namespace platform;

class RenderSettingsTest : public ::testing::Test {
public:
    Engine engine;
    Renderer* renderer = nullptr;

    void SetUp() override {
        engine.CreateEmptyScene("T");
        renderer = &engine.AddSubsystem<Renderer>(engine, Renderer::CreateNullBackend());
    }
    RenderSettings& Add(const char* name, Color ambient, Transform* parent = nullptr) {
        GameObject& o = engine.CreateObject(name, parent);
        RenderSettings& s = *o.AddComponent<RenderSettings>();
        s.ambientLight = ambient;
        s.skyTopColor = ambient;
        return s;
    }
    Color Ambient() {
        renderer->Gather();
        return renderer->lastFrame().lighting.ambient;
    }
};

const Color kScene{0.1f, 0.1f, 0.1f, 1}, kPlace{0.6f, 0.5f, 0.4f, 1}, kOther{0, 0.9f, 0, 1};

TEST_F(RenderSettingsTest, TheLastEnabledCountsAndThePreviousOneReturnsWhenItGoes) {
    EXPECT_EQ(Ambient(), RenderSettings{}.ambientLight) << "no settings: the defaults";
    Add("Scene", kScene);
    EXPECT_EQ(Ambient(), kScene);

    // A level's place, built after the scene under a level root.
    GameObject& level = engine.CreateObject("Level");
    RenderSettings& place = Add("Place", kPlace, &level.transform());
    EXPECT_EQ(Ambient(), kPlace);
    EXPECT_EQ(renderer->lastFrame().lighting.skyTop, kPlace) << "sky colours come with it";

    level.SetActive(false);  // the level ends
    EXPECT_EQ(Ambient(), kScene);
    level.SetActive(true);  // played again: enabled last once more
    EXPECT_EQ(Ambient(), kPlace);

    place.SetEnabled(false);
    EXPECT_EQ(Ambient(), kScene);
    place.SetEnabled(true);
    EXPECT_EQ(Ambient(), kPlace);
}

TEST_F(RenderSettingsTest, ADisabledOneNeverCountsEvenIfAddedLast) {
    Add("Scene", kScene);
    Add("Place", kPlace);
    Add("Spare", kOther).SetEnabled(false);
    EXPECT_EQ(Ambient(), kPlace);
}

TEST_F(RenderSettingsTest, ADestroyedOneStopsCountingThatFrame) {
    Add("Scene", kScene);
    RenderSettings& place = Add("Place", kPlace);
    engine.Destroy(&place.gameObject());
    EXPECT_EQ(Ambient(), kScene);
}

}  // namespace
