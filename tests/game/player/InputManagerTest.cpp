/*
 * Drives the input actions with queued keys and buttons and checks what the actions read. The
 * fixture makes an empty scene and adds just an InputManager, so no player is there to react. A
 * queued event takes effect with the next stepped frame, so the tests queue, step and then read.
 */
#include "PlayerFixture.h"

#include "player/InputManager.h"

namespace {

class InputManagerTest : public PlayerFixture {
protected:
    InputManager* actions = nullptr;
    void SetUp() override {
        PlayerFixture::SetUp();
        engine.CreateEmptyScene("Input");
        actions = engine.CreateObject("InputManager").AddComponent<InputManager>();
    }
};

// Instance follows the latest creation: the second manager takes over from the one made in SetUp,
// although that one still exists.
TEST_F(InputManagerTest, TheLatestCreatedInstanceIsTheOneReadersUse) {
    EXPECT_EQ(InputManager::Instance.get(), actions);
    auto* second = engine.CreateObject("Another").AddComponent<InputManager>();
    EXPECT_EQ(InputManager::Instance.get(), second);
}

TEST_F(InputManagerTest, WithNothingTouchedEveryActionIsIdle) {
    Frames(2);
    EXPECT_EQ(actions->Horizontal(), 0);
    EXPECT_EQ(actions->Vertical(), 0);
    EXPECT_EQ(actions->MouseX(), 0);
    EXPECT_EQ(actions->MouseY(), 0);
    const bool idle[] = {
        actions->JumpDown(), actions->Jump(),   actions->Sprint(),    actions->Sight(),
        actions->Sight_Up(), actions->Crouch(), actions->Fire(),      actions->Fire_Down(),
        actions->Reload(),   actions->Menu(),   actions->Tilt_Left(), actions->Grab(),
        actions->Pickup(),   actions->Drop(),   actions->Spawn_Key(), actions->Open_Loaded()};
    for (bool b : idle)
        EXPECT_FALSE(b);
}

TEST_F(InputManagerTest, AHeldKeyReadsPressedOnceHeldThroughoutAndReleasedAfter) {
    struct Frame {
        bool down, held, up;
    };
    input->QueueKey(99, true);  // crouch, C
    std::vector<Frame> seen;
    // Read once per frame, since the pressed and released readings last a single frame: the press
    // shows in frame 0, held lasts through frame 3, and the release queued before frame 4 shows
    // there and is gone in frame 5.
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        seen.push_back({actions->Crouch_Down(), actions->Crouch(), actions->Crouch_Up()});
    }
    input->QueueKey(99, false);
    for (int i = 0; i < 2; ++i) {
        Frames(1);
        seen.push_back({actions->Crouch_Down(), actions->Crouch(), actions->Crouch_Up()});
    }
    const Frame expected[] = {{true, true, false},  {false, true, false}, {false, true, false},
                              {false, true, false}, {false, false, true}, {false, false, false}};
    // Has to hold before the loop below, which indexes both lists by the same number.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].down, expected[i].down) << "frame " << i;
        EXPECT_EQ(seen[i].held, expected[i].held) << "frame " << i;
        EXPECT_EQ(seen[i].up, expected[i].up) << "frame " << i;
    }
}

// Sight follows the rebindable key while Sight_Up stays with key 324, so after the rebinding the
// two answer to different keys.
TEST_F(InputManagerTest, RebindingAimMovesSightButNotSightUp) {
    actions->rightMouse = 97;  // A
    input->QueueKey(97, true);
    Frames(1);
    EXPECT_TRUE(actions->Sight());
    input->QueueKey(97, false);
    Frames(1);
    EXPECT_FALSE(actions->Sight_Up()) << "Sight_Up answers to Mouse1 only";
    input->QueueKey(324, true);
    Frames(1);
    EXPECT_FALSE(actions->Sight());
    input->QueueKey(324, false);
    Frames(1);
    EXPECT_TRUE(actions->Sight_Up());
}

TEST_F(InputManagerTest, JumpIsAButtonAndFiringIsAKey) {
    input->QueueButton("Jump", true);
    input->QueueKey(323, true);
    Frames(1);
    EXPECT_TRUE(actions->JumpDown());
    EXPECT_TRUE(actions->Jump());
    EXPECT_TRUE(actions->Fire_Down());
    EXPECT_TRUE(actions->Fire());
    // No release was queued, so a second frame keeps the button held and ends just the pressed
    // reading.
    Frames(1);
    EXPECT_FALSE(actions->JumpDown());
    EXPECT_TRUE(actions->Jump());
}

}  // namespace
