/*
 * Exercises the player's inventory through the same keys a player uses and through direct calls. A
 * switch or drop runs over time: the put-away lasts 0.1 s and the object in the hand changes at
 * 0.3 s, while a drop empties its slot at once. Tests therefore look on both sides of those
 * moments, and check the slots, the held object and the isSelect flag separately, because they
 * change at different times. The later tests cover the pick-up prompt, which depends on reach, and
 * pick-up presses, which are handled in physics steps.
 */
#include <regex>

#include "WeaponsFixture.h"

namespace {

// Key codes are the characters' ASCII values, with letters in lower case: '1' is 49 and 'q' is
// 113.
constexpr int kPistolKey = '1';
constexpr int kSecondPrimaryKey = '3';
constexpr int kKnifeKey = '5';
constexpr int kLastWeaponKey = 'q';
constexpr int kDropKey = 'h';
constexpr int kPickupKey = 'f';

class InventoryTest : public WeaponsFixture {};

TEST_F(InventoryTest, ASwitchPutsAwayForATenthAndTakesOutAtThreeTenths) {
    World();
    ASSERT_EQ(Held(), "AssaultRifle");
    Tap({kPistolKey});
    ASSERT_TRUE(inventory().IsSelect()) << "the put-away starts in the frame of the key";
    const double putAway = Until([&] { return !inventory().IsSelect(); });
    // The change is seen at the end of a frame, so the measured time may be off by one frame; the
    // tiny extra absorbs floating-point error.
    EXPECT_NEAR(putAway, 0.1, kFrame + 1e-6);
    EXPECT_EQ(Held(), "AssaultRifle") << "the old weapon stays out until the take-out";
    // Until measures from its own start, so the put-away time is added to get the time since the
    // key press.
    const double takeOut = putAway + Until([&] { return Held() != "AssaultRifle"; });
    EXPECT_NEAR(takeOut, 0.3, kFrame + 1e-6);
    EXPECT_EQ(Held(), "Pistol");
    EXPECT_EQ(ActiveCount(), 1);
}

TEST_F(InventoryTest, TwoSlotKeysInOneFrameBothSwitchAndTheLastToFinishWins) {
    World();
    Tap({kPistolKey, kKnifeKey});
    // At 0.25 s neither switch has reached its take-out at 0.3 s; the next 0.1 s carries both past
    // it.
    Seconds(0.25);
    EXPECT_EQ(Held(), "AssaultRifle");
    Seconds(0.1);
    const std::string log = events.str();
    // Each finished switch logs its weapon's id, so the one found further into the log finished
    // last. The test accepts either order, as long as the weapon in the hand agrees with it.
    const size_t pistol = log.find("\"id\":\"" + Asset("Pistol")->id);
    const size_t knife = log.find("\"id\":\"" + Asset("Knife")->id);
    ASSERT_NE(pistol, std::string::npos) << "both switches ran to their end";
    ASSERT_NE(knife, std::string::npos) << "both switches ran to their end";
    EXPECT_EQ(Held(), pistol > knife ? "Pistol" : "Knife");
    EXPECT_EQ(ActiveCount(), 1);
}

TEST_F(InventoryTest, SlotKeysOfEmptySlotsAreIgnoredAndQTakesBackTheLastWeapon) {
    World();
    Tap({kSecondPrimaryKey});  // a free slot
    Seconds(0.5);
    EXPECT_EQ(Held(), "AssaultRifle");
    EXPECT_FALSE(inventory().IsSelect());
    Tap({kPistolKey});
    Seconds(0.5);
    ASSERT_EQ(Held(), "Pistol");
    Tap({kLastWeaponKey});
    Seconds(0.5);
    EXPECT_EQ(Held(), "AssaultRifle");
    // Each switch makes the weapon just left the new last one, so a second tap goes back to the
    // pistol instead of staying on the rifle.
    Tap({kLastWeaponKey});
    Seconds(0.5);
    EXPECT_EQ(Held(), "Pistol");
}

TEST_F(InventoryTest, AddWeaponFillsAFreeSlotOrExchangesOrAddsNothing) {
    World();
    auto revolver = TestWeapon("Revolver", "Sidearm", "pickups/Pistol");
    auto smg = Asset("SubmachineGun");

    // A free slot: the first free one of the group.
    inventory().AddWeapon(smg);
    EXPECT_EQ(Slot("Primary", 1), smg);

    // A group of no inventory name: nothing.
    inventory().AddWeapon(TestWeapon("Rocket", "Launchers"));

    // Full group, nothing in hand: rejected.
    inventory().DeactivateAllWeapons();
    inventory().AddWeapon(revolver);
    EXPECT_EQ(Slot("Sidearm", 0), Asset("Pistol")) << "a full slot rejects the weapon";

    // Full group, its own weapon in hand: the held one is exchanged and dropped.
    inventory().ActivateWeapon(Asset("Pistol")->id);
    inventory().AddWeapon(revolver);
    EXPECT_EQ(Slot("Sidearm", 0), revolver);
    // Just past the 0.3 s after which a dropped weapon's object is switched off.
    Seconds(0.35);
    EXPECT_EQ(Held(), "") << "the dropped pistol's object is put away";
    EXPECT_NE(engine.Find("PistolPickup"), nullptr) << "and lies in the world";
}

TEST_F(InventoryTest, AFullGroupWithAnotherGroupsWeaponInHandDropsItsLastWeapon) {
    World();
    // The rifle already has slot 0, so these two fill slots 1 and 2 and the primary group is full.
    inventory().AddWeapon(Asset("SubmachineGun"));
    inventory().AddWeapon(Asset("Shotgun"));
    ASSERT_EQ(Slot("Primary", 2), Asset("Shotgun"));
    // With a sidearm in the hand there is no held primary to exchange, so the last primary slot
    // has to make room.
    inventory().ActivateWeapon(Asset("Pistol")->id);
    inventory().AddWeapon(Asset("LightMachineGun"));
    EXPECT_EQ(Slot("Primary", 2), Asset("LightMachineGun"));
    EXPECT_EQ(Slot("Sidearm", 0), Asset("Pistol")) << "the held pistol stays in its slot";
    Seconds(0.35);
    EXPECT_EQ(Held(), "Pistol") << "and in the hand";
    EXPECT_NE(engine.Find("ShotgunPickup"), nullptr) << "the shotgun that made room is dropped";
}

TEST_F(InventoryTest, ADropFallsInFrontAndPickingItUpRestoresTheSameWeapon) {
    World();
    const auto rifle = Asset("AssaultRifle");
    Tap({kDropKey});
    EXPECT_FALSE(Slot("Primary", 0)) << "the slot is emptied at once";
    // The two waits, 0.2 s and then 0.15 s, fall on either side of the 0.3 s delay.
    Seconds(0.2);
    EXPECT_EQ(Held(), "AssaultRifle") << "the object goes only after 0.3 s";
    Seconds(0.15);
    EXPECT_EQ(Held(), "");
    EXPECT_TRUE(inventory().IsSelect()) << "a drop leaves isSelect up";
    platform::GameObject* dropped = engine.Find("AssaultRiflePickup");
    ASSERT_NE(dropped, nullptr);
    const platform::Transform& camera = *inventory().fpsCamera;
    // The dot product with the forward direction gives the distance along the view, so a pick-up
    // beside or behind the camera would fail even if it were far away.
    EXPECT_GT(platform::Vector3::Dot(dropped->transform().position() - camera.position(),
                                     camera.forward()),
              0.8f)
        << "spawned in front of the camera";
    Seconds(1);  // it lands

    Tap({kPickupKey});
    Frames(2);  // read by the next physics step
    // The slot gets back the same asset, not a fresh weapon with another id, so look-ups by id
    // still find its object under the camera.
    ASSERT_EQ(Slot("Primary", 0), rifle);
    EXPECT_EQ(Slot("Primary", 0)->id, rifle->id);
    Seconds(0.4);
    EXPECT_EQ(Held(), "AssaultRifle");
    EXPECT_EQ(engine.Find("AssaultRiflePickup"), nullptr) << "the pick-up object is taken away";
}

TEST_F(InventoryTest, DropWithNothingInHandOrAWeaponInNoSlotDoesNothing) {
    World();
    inventory().DropWeapon(TestWeapon("Stranger", "Primary"));
    Seconds(0.4);
    EXPECT_EQ(Held(), "AssaultRifle");
    // A real drop leaves this flag up, so its being down shows that no drop was begun.
    EXPECT_FALSE(inventory().IsSelect());
    inventory().DeactivateAllWeapons();
    Tap({kDropKey});
    Seconds(0.4);
    EXPECT_FALSE(inventory().IsSelect());
    EXPECT_EQ(engine.Find("AssaultRiflePickup"), nullptr);
}

TEST_F(InventoryTest, LookUpsFollowTheCamerasChildren) {
    World();
    Kestrune::PlayerInventory& inv = inventory();
    const int children = inv.fpsCamera->childCount();
    // Valid indices run from 0 to the child count less one; one past the end gives null, as an
    // unknown id does.
    EXPECT_EQ(inv.GetWeapon(children), nullptr);
    EXPECT_NE(inv.GetWeapon(children - 1), nullptr);
    EXPECT_EQ(inv.GetWeapon("no such id"), nullptr);
    // Two active: the first in child order answers.
    inv.GetWeapon(Asset("Knife")->id)->gameObject().SetActive(true);
    EXPECT_EQ(Held(), "AssaultRifle");
    // Activating switches the others off even if the id matches nothing, so both active weapons go
    // and none comes out.
    inv.ActivateWeapon("no such id");
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(InventoryTest, APutAwayLeavesNoWeaponAndIsSelectUp) {
    World();
    inventory().DeactivateActiveWeapon();
    Seconds(0.25);
    EXPECT_EQ(Held(), "AssaultRifle");
    Seconds(0.1);
    EXPECT_EQ(Held(), "");
    EXPECT_TRUE(inventory().IsSelect());
}

TEST_F(InventoryTest, TheNearestWeaponInReachIsPromptedAndNoneOutOfReach) {
    // The distances along x are 1.5, 0.9 and 1.2 m. The pistol is the nearest but stands in the
    // middle of the list, so taking the first or the last one found would give another name.
    const std::string pickups = R"(,
        {"template": "pickups/Shotgun", "position": [1.5, 0.1, 0]},
        {"template": "pickups/Pistol", "position": [0.9, 0.1, 0]},
        {"template": "pickups/Knife", "position": [-1.2, 0.1, 0]},
        {"id": "prompt", "name": "Prompt", "components": [{"type": "Text"}]})";
    World("", pickups);
    Kestrune::PickupWeapon& pick = controller().m_PickUpWeapon;
    // One text object serves as both the panel that is shown or hidden and the message on it.
    pick.panel = &engine.Find("Prompt")->transform();
    pick.textMessage = engine.Find("Prompt")->GetComponent<platform::Text>();
    Frames(2);
    EXPECT_EQ(pick.textMessage->text, "Pick up Pistol") << "the nearest, not the last found";
    EXPECT_TRUE(pick.panel->gameObject().activeSelf());
    player().SetPosition({0, 1, 20});  // far from every weapon
    // Several frames, because a single one may run no physics step and leave the old prompt
    // standing.
    Frames(3);
    EXPECT_FALSE(pick.weaponID);
    EXPECT_FALSE(pick.panel->gameObject().activeSelf()) << "the prompt hides out of reach";
}

TEST_F(InventoryTest, EveryPickupPressCountsOnceWhateverThePhysicsStepsOfItsFrame) {
    // At 60 frames a second and 50 physics steps, one frame in six runs no physics step and
    // some run two: a press in any frame picks up exactly once.
    World("", R"(, {"template": "pickups/Knife", "position": [0.9, 0.1, 0]})");
    // The knife has to stay in the world, or the first tap would take it away and the others would
    // find nothing.
    controller().m_PickUpWeapon.destroyOnPickUp = false;
    // One tap for each phase of the six-frame cycle: 7 frames a tap move the phase on by one, so
    // taps 0 to 5 cover phases 0 to 5, including the frame without a step.
    const int taps = 6;
    for (int i = 0; i < taps; ++i) {
        Tap({kPickupKey});
        Frames(6);  // 7 frames a tap: each tap lands on another phase of the steps
    }
    // An exact count catches both faults: a press lost in a frame with no step gives fewer, and
    // one read twice in a frame with two steps gives more.
    EXPECT_EQ(Count("\"ev\":\"pickup\""), taps);
}

TEST(WeaponAsset, AFreshWeaponHasItsOwnGuid) {
    // Needs no engine or fixture, as the id is there as soon as a weapon is constructed.
    const Kestrune::Weapon a, b;
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(a.id, guid)) << a.id;
    EXPECT_NE(a.id, b.id);
}

}  // namespace
