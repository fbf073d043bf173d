/*
 * Feeds raw key, button, mouse and touch events into Input and checks what its query methods
 * report frame by frame. Events are queued first and take effect when Frame() steps the engine, so
 * each test alternates between queueing, stepping and reading. Several tests depend on the fixed
 * step of 1/60 s, because key axes move by an amount that grows with time.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

using namespace platform;

namespace {

class InputTest : public ::testing::Test {
public:
    Engine engine;
    // Must be declared after engine, since members are initialised in order and this one calls
    // into it.
    Input& input = engine.AddSubsystem<Input>(engine);
    void SetUp() override { engine.CreateEmptyScene("Test"); }
    void Frame() { engine.Step(1.0 / 60); }
    struct Modes {
        bool held, down, up;
    };
    Modes Key(int code) const {
        return {input.GetKey(code), input.GetKeyDown(code), input.GetKeyUp(code)};
    }
};

// A macro and not a function, so that a failure is reported at the line of the test that used it.
// The do-while makes it a single statement.
#define EXPECT_MODES(m, h, d, u)          \
    do {                                  \
        EXPECT_EQ((m).held, h) << "held"; \
        EXPECT_EQ((m).down, d) << "down"; \
        EXPECT_EQ((m).up, u) << "up";     \
    } while (0)

TEST_F(InputTest, NothingPressedReadsZeroAndFalse) {
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0);
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_FALSE(input.GetKeyDown('q'));
}

TEST_F(InputTest, HeldKeyIsDownOnceHeldThroughoutAndUpTheFrameAfter) {
    input.QueueKey('q', true);
    Frame();
    EXPECT_MODES(Key('q'), true, true, false);
    Frame();
    EXPECT_MODES(Key('q'), true, false, false);
    Frame();
    EXPECT_MODES(Key('q'), true, false, false);
    input.QueueKey('q', false);
    Frame();
    EXPECT_MODES(Key('q'), false, false, true);
    Frame();
    EXPECT_MODES(Key('q'), false, false, false);
}

TEST_F(InputTest, TapWithinOneFrameReadsDownOnceThenUpOnce) {
    // Press and release arrive before the same step. The release has to be held over to the next
    // frame, or the press would never be seen.
    input.QueueKey(KeyCode::Mouse0, true);
    input.QueueKey(KeyCode::Mouse0, false);
    Frame();
    EXPECT_MODES(Key(KeyCode::Mouse0), true, true, false);
    Frame();
    EXPECT_MODES(Key(KeyCode::Mouse0), false, false, true);
    Frame();
    EXPECT_MODES(Key(KeyCode::Mouse0), false, false, false);
}

TEST_F(InputTest, NamedButtonsFollowTheirKeysAndVirtualPresses) {
    input.QueueKey(KeyCode::Space, true);
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Jump"));
    input.QueueKey(KeyCode::Space, false);
    // Presses the button by name, with no key behind it.
    input.QueueButton("Fire1", true);
    Frame();
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    EXPECT_FALSE(input.GetKey(KeyCode::Mouse0)) << "a virtual button presses no key";
}

TEST_F(InputTest, KeyAxisRampsBySensitivityAndRawSnaps) {
    input.QueueKey('d', true);
    Frame();
    // The axis moves by 3 per second, so one frame brings it to 3 / 60 = 0.05, while the raw value
    // is at its end at once.
    EXPECT_NEAR(input.GetAxis("Horizontal"), 3.0f / 60, 1e-4f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1);
    // 31 frames in all would come to 1.55, so this also checks that the axis stops at 1.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 1);
    input.QueueKey('d', false);
    input.QueueKey('a', true);
    Frame();
    // Reversal snaps through zero before ramping the other way.
    EXPECT_NEAR(input.GetAxis("Horizontal"), -3.0f / 60, 1e-4f);
}

TEST_F(InputTest, MouseMotionIsPerFrameAndUpIsPositive) {
    // The first pair is the position and the second the movement. A movement of 20 and 10 reads as
    // 2.0 and 1.0, a tenth of it.
    input.QueueMouseMotion({100, 100}, {20, 10});
    Frame();
    EXPECT_NEAR(input.GetAxis("Mouse X"), 2.0f, 1e-5f);
    EXPECT_NEAR(input.GetAxis("Mouse Y"), 1.0f, 1e-5f);
    Frame();
    // No motion was queued for this frame, so the axis falls to zero and does not keep its last
    // value.
    EXPECT_EQ(input.GetAxis("Mouse X"), 0);
}

TEST_F(InputTest, VirtualAxisWinsWhenLarger) {
    input.SetVirtualAxis("Vertical", -0.5f);
    Frame();
    // A virtual axis takes its value at once, without the ramp of a key.
    EXPECT_EQ(input.GetAxis("Vertical"), -0.5f);
    input.QueueKey('w', true);
    // The key needs 20 frames to reach 1. The virtual -0.5 is still set, and loses because its
    // size is smaller.
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(input.GetAxis("Vertical"), 1);
}

TEST_F(InputTest, PrimaryPointerIsTheFirstFingerElseTheMouse) {
    input.QueueMouseMotion({10, 20}, {});
    Frame();
    EXPECT_EQ(input.mousePosition(), Vector2(10, 20));
    input.QueueTouch(1, {300, 400}, PointerPhase::Down);
    Frame();
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(input.primaryPointerDown());
    EXPECT_EQ(input.mousePosition(), Vector2(300, 400));
    input.QueueTouch(1, {300, 400}, PointerPhase::Up);
    Frame();
    // The first frame takes in the release; the touch has to be gone only after the second.
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    // The touch did not overwrite the mouse's own position, which comes back once no finger is
    // left.
    EXPECT_EQ(input.mousePosition(), Vector2(10, 20));
}

}  // namespace
