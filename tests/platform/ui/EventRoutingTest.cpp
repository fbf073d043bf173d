/*
 * Feeds queued mouse events through Input and EventSystem in a scene of two overlapping buttons
 * and a joystick, and checks which handler responds. Queued events take effect when the engine is
 * stepped, so the tests queue, step, and then read click counters or axes. The fixture loads the
 * scene first and then attaches the counting listeners, since the buttons don't exist before that.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/data/DataSceneBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/input/RegisterInputTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UITypes.h"

using namespace platform;

namespace {

// Two overlapping buttons at the screen centre ("Back" first, "Front" drawn over it) and a
// joystick in the lower-left corner, laid out headless at 1280x720.
const char* kScene =
    R"({"name":"T","objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
  {"name":"Back","components":[{"type":"RectTransform","sizeDelta":[200,100]},{"type":"Image"},{"type":"Button"}]},
  {"name":"Front","components":[{"type":"RectTransform","sizeDelta":[100,50]},{"type":"Image"},{"type":"Button"}]},
  {"name":"Stick","position":[100,100,0],"components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0,0],"sizeDelta":[160,160]},
     {"type":"Image"},{"type":"OnScreenJoystick","radius":80}]}]}]})";

class EventRoutingTest : public ::testing::Test {
public:
    // Must stay declared above the two references: members are initialised in declaration order,
    // and both are created from the engine.
    Engine engine;
    Input& input = engine.AddSubsystem<Input>(engine);
    EventSystem& events = engine.AddSubsystem<EventSystem>(engine);
    int backClicks = 0, frontClicks = 0;

    void SetUp() override {
        engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
        RegisterUITypes(engine.types());
        RegisterInputTypes(engine.types());
        ASSERT_TRUE(engine.LoadSceneFromJson(kScene));
        Button("Canvas/Back")->onClick.AddListener([this] { ++backClicks; });
        Button("Canvas/Front")->onClick.AddListener([this] { ++frontClicks; });
    }
    // Inside the class this method's name hides the component type, which is why the type is
    // written with its namespace. The path must exist in the scene, as the result of Find is used
    // unchecked.
    platform::Button* Button(const char* path) {
        return engine.Find(path)->GetComponent<platform::Button>();
    }
    // Press and release are queued in separate steps, so the press has been handled before the
    // release arrives.
    void Tap(Vector2 p) {
        input.QueueMouseButton(0, true, p);
        engine.Step(1.0 / 60);
        input.QueueMouseButton(0, false, p);
        engine.Step(1.0 / 60);
    }
};

TEST_F(EventRoutingTest, ClickGoesToTheTopmostTargetOnly) {
    Tap({640, 360});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    // Back spans x from 540 to 740 and Front from 590 to 690, so 560 hits Back alone.
    Tap({640 - 80, 360});  // outside Front, inside Back
    EXPECT_EQ(backClicks, 1);
}

TEST_F(EventRoutingTest, InactiveTopObjectLetsTheClickThrough) {
    engine.Find("Canvas/Front")->SetActive(false);
    Tap({640, 360});
    EXPECT_EQ(backClicks, 1);
}

TEST_F(EventRoutingTest, CanvasGroupThatDoesNotBlockRaysPassesThrough) {
    // Front is still active and drawn on top, but the pointer now looks past it.
    engine.Find("Canvas/Front")->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({640, 360});
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 1);
}

TEST_F(EventRoutingTest, NonInteractableGroupSwallowsTheClick) {
    engine.Find("Canvas/Front")->AddComponent<CanvasGroup>()->interactable = false;
    Tap({640, 360});
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0) << "the group still blocks what lies below";
}

TEST_F(EventRoutingTest, ReleaseOffTheButtonIsNoClick) {
    input.QueueMouseButton(0, true, {640, 360});
    engine.Step(1.0 / 60);
    // Both buttons lie around (640, 360), so this release is outside either of them.
    input.QueueMouseButton(0, false, {10, 700});
    engine.Step(1.0 / 60);
    EXPECT_EQ(frontClicks, 0);
}

TEST_F(EventRoutingTest, ScriptedClickRoutesLikeAPointerAndNamesUnknownPaths) {
    std::string error;
    // The call succeeds because the path resolves and is active, even though the click lands on
    // Front, which lies on top at that point.
    EXPECT_TRUE(events.Click("Canvas/Back", error));
    EXPECT_EQ(frontClicks, 1) << "Front covers Back's centre";
    EXPECT_FALSE(events.Click("Canvas/Nope", error));
    EXPECT_EQ(error, "unknown UI object path \"Canvas/Nope\"");
    engine.Find("Canvas/Front")->SetActive(false);
    EXPECT_FALSE(events.Click("Canvas/Front", error));
    EXPECT_EQ(error, "UI object \"Canvas/Front\" is inactive");
}

TEST_F(EventRoutingTest, JoystickMapsPointerOffsetToAxes) {
    auto* stick = engine.Find("Canvas/Stick")->GetComponent<OnScreenJoystick>();
    // The stick is centred on (100, 100) with radius 80, so an offset of 40 gives 40 / 80 = 0.5.
    input.QueueMouseButton(0, true, {100 + 40, 100});  // half the radius to the right
    engine.Step(1.0 / 60);
    EXPECT_NEAR(stick->value().x, 0.5f, 1e-4f);
    // The offset of 200 is 2.5 radii and leaves the stick's own rect, yet the drag goes on because
    // the button is still held. The axes are read from Input here, which shows that the stick
    // feeds them.
    input.QueueMouseMotion({100, 100 + 200}, {});  // far above: clamped to the unit circle
    engine.Step(1.0 / 60);
    EXPECT_NEAR(input.GetAxis("Vertical"), 1.0f, 1e-4f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.0f, 1e-4f);
    input.QueueMouseButton(0, false, {100, 300});
    engine.Step(1.0 / 60);
    // Letting go returns the axis to exactly 0, even with the pointer still far from the centre.
    EXPECT_EQ(input.GetAxis("Vertical"), 0);
}

}  // namespace

namespace {

TEST_F(EventRoutingTest, AHandlerDestroyedWhilePressedIsNotCalledOnRelease) {
    input.QueueMouseButton(0, true, {640, 360});
    engine.Step(1.0 / 60);
    engine.Destroy(Button("Canvas/Front"));  // the component only; its object stays
    // This step runs between the removal and the release, so the release arrives when the pressed
    // handler is already gone.
    engine.Step(1.0 / 60);
    input.QueueMouseButton(0, false, {640, 360});
    engine.Step(1.0 / 60);
    EXPECT_EQ(frontClicks, 0);
    // Back must not get the click either: the press didn't start on it, and Front's image still
    // covers that point.
    EXPECT_EQ(backClicks, 0);
}

}  // namespace
