#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "../GameFixture.h"
#include "ai/AIBehaviour.h"
#include "ai/AIHealth.h"
#include "ai/customDamage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "player/AutoPlayer.h"
#include "player/AutoPlayerCover.h"
#include "player/AutoPlayerTrail.h"
#include "player/FPController.h"
#include "player/PlayerHealth.h"
#include "weapons/PlayerInventory.h"
#include "weapons/WeaponAttackSystem.h"

namespace {

platform::Vector3 Flat(platform::Vector3 v) {
    return {v.x, 0, v.z};
}

// The built-in player on a real mission: it feeds the input layer before every frame.
class AutoPlayerTest : public GameFixture {
protected:
    platform::Input& input() { return *engine.GetSubsystem<platform::Input>(); }
    platform::Transform& player() { return engine.FindWithTag("Player")->transform(); }

    void Start(GAME_MODE mode) {
        StartMission(mode, 1);
        autoPlayer = Kestrune::AutoPlayer::Attach(engine, Kestrune::AutoPlayerSkill::kDefault);
        ASSERT_NE(autoPlayer, nullptr);
    }

    // Runs `frames` frames and tells whether the player's input was ever pressed or moved.
    struct Seen {
        bool moved = false, looked = false, fired = false;
    };
    Seen Run(int frames) {
        Seen seen;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            seen.moved |= input().GetAxis("Vertical") != 0 || input().GetAxis("Horizontal") != 0;
            seen.looked |= input().GetAxis("Mouse X") != 0 || input().GetAxis("Mouse Y") != 0;
            seen.fired |= input().GetKey(323);
        }
        return seen;
    }

    std::shared_ptr<Kestrune::AutoPlayer> autoPlayer;
};

// The player's body moves and turns only through its controller: with the controller off the
// built-in player still works the sticks, and nothing of the player changes.
class AutoPlayerInputOnlyTest : public AutoPlayerTest,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(AutoPlayerInputOnlyTest, MovesThePlayerOnlyThroughTheInputItFeeds) {
    const bool controllerOn = GetParam();
    Start(GAME_MODE::TDM);
    auto* controller = player().gameObject().GetComponent<Kestrune::FPController>();
    ASSERT_NE(controller, nullptr);
    controller->SetEnabled(controllerOn);
    const platform::Vector3 from = player().position();
    const float yaw = player().eulerAngles().y;
    const Seen seen = Run(180);
    EXPECT_TRUE(seen.moved);
    EXPECT_TRUE(seen.looked);
    const float moved = platform::Vector3::Distance(from, player().position());
    const float turned = std::abs(player().eulerAngles().y - yaw);
    EXPECT_EQ(moved > 1.0f, controllerOn) << moved << " m";
    EXPECT_EQ(turned > 1.0f, controllerOn) << turned << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Controller, AutoPlayerInputOnlyTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

// A level's enemy places share the soldiers' tag but have no body: with every real soldier
// gone, the built-in player neither aims at nor fires on them.
TEST_F(AutoPlayerTest, AnEnemyPlaceWithoutHealthIsNoTarget) {
    Start(GAME_MODE::Assault);
    for (auto* soldier : engine.FindObjectsOfType<Kestrune::AI::AIHealth>())
        soldier->gameObject().SetActive(false);
    // Without its route through the fight too, the mission leaves the player nowhere to go.
    if (platform::GameObject* route = engine.Find("PlayerRoute"))
        route->SetActive(false);
    // Marker objects tagged as enemies but with no health, ahead of the player.
    const platform::Vector3 ahead =
        engine.Find("Player")->transform().position() + platform::Vector3{0, 0, 10};
    for (int i = 0; i < 3; ++i) {
        platform::GameObject& place = engine.CreateObject("EnemyPlace" + std::to_string(i));
        place.SetTag("RedTeamAI");
        place.transform().SetPosition(ahead +
                                      platform::Vector3{2.0f * static_cast<float>(i), 0, 0});
    }
    ASSERT_FALSE(engine.FindGameObjectsWithTag("RedTeamAI").empty()) << "the places are there";
    const Seen seen = Run(240);
    EXPECT_FALSE(seen.fired);
    EXPECT_FALSE(seen.looked) << "nothing to turn to, nowhere to go";
}

// Hurt, the player breaks off to where the soldier that hurt it has no shot and stays there to
// heal, rather than trading shots in the open. The soldier stands still and cannot be killed, so
// only hiding ends the exchange.
TEST_F(AutoPlayerTest, HurtItTakesCoverFromTheSoldierInSight) {
    Start(GAME_MODE::Assault);
    auto soldiers = engine.FindObjectsOfType<Kestrune::AI::AIHealth>();
    ASSERT_FALSE(soldiers.empty());
    for (size_t i = 1; i < soldiers.size(); ++i)
        soldiers[i]->gameObject().SetActive(false);
    Kestrune::AI::AIHealth& soldier = *soldiers[0];
    soldier.health = soldier.maxHealth = 1000000;
    soldier.GetComponent<Kestrune::AI::AIBehaviour>()->SetEnabled(false);
    // In the open on the village street, a house to the west of the player.
    soldier.transform().SetPosition({0, 0, -26});
    player().SetPosition({-7, 1.1f, -16});
    Frames(2);
    auto* health = player().gameObject().GetComponent<Kestrune::PlayerHealth>();
    ASSERT_NE(health, nullptr);
    ASSERT_TRUE(
        Kestrune::AutoPlayerCover::Seen(engine, player().position(), soldier.transform(), nullptr))
        << "the soldier starts with a clear shot";
    health->health = 30;
    Seconds(6);
    EXPECT_FALSE(
        Kestrune::AutoPlayerCover::Seen(engine, player().position(), soldier.transform(), nullptr))
        << "still in the open at " << player().position().x << ", " << player().position().z;
    EXPECT_TRUE(health->IsAlive());
}

// The one soldier left on the village street, where nothing can harm it or hurt the player:
// it stands still and cannot be killed. With the game's auto-fire off, every round is the
// built-in player's own.
platform::Transform& LoneSoldier(platform::Engine& engine, platform::Vector3 at) {
    if (platform::GameObject* route = engine.Find("PlayerRoute"))
        route->SetActive(false);
    auto soldiers = engine.FindObjectsOfType<Kestrune::AI::AIHealth>();
    for (size_t i = 1; i < soldiers.size(); ++i)
        soldiers[i]->gameObject().SetActive(false);
    Kestrune::AI::AIHealth& soldier = *soldiers.at(0);
    soldier.health = soldier.maxHealth = 1000000;
    soldier.GetComponent<Kestrune::AI::AIBehaviour>()->SetEnabled(false);
    soldier.transform().SetPosition(at);
    return soldier.transform();
}

// A gun held low: the eye sees the soldier over a wall that the gun's line, half a metre
// lower, runs into. The player keeps its finger off the trigger (a round would only hit the
// wall) and steps aside until the gun has a clear line, then fires.
TEST_F(AutoPlayerTest, ItHoldsFireWhileItsGunIsBlockedAndStepsOutForAClearLine) {
    Start(GAME_MODE::Assault);
    platform::Transform& soldier = LoneSoldier(engine, {0, 0, -26});
    player().SetPosition({-7, 1.1f, -16});
    Frames(2);
    game().AutoFire = false;  // once the mission screen has set it
    auto* inventory = player().gameObject().GetComponentInChildren<Kestrune::PlayerInventory>(true);
    ASSERT_NE(inventory, nullptr);
    platform::Transform& camera = *inventory->fpsCamera;
    auto* attack =
        inventory->GetActiveWeapon()->gameObject().GetComponent<Kestrune::WeaponAttackSystem>();
    ASSERT_TRUE(attack != nullptr && attack->attackPoint);
    std::ostringstream log;
    engine.events().Attach(log);
    player().gameObject().GetComponent<Kestrune::PlayerHealth>()->TakeDamage(1);  // looks round
    auto& soldierHealth = *soldier.gameObject().GetComponent<Kestrune::AI::AIHealth>();
    // Where the muzzle rests in the view: its place until the first pull of the trigger.
    platform::Vector3 rest;
    for (int i = 0; i < 600 && soldierHealth.health == soldierHealth.maxHealth; ++i) {
        if (!input().GetKey(323))
            rest = camera.InverseTransformPoint(attack->attackPoint->position());
        Frames(1);
    }
    ASSERT_LT(soldierHealth.health, soldierHealth.maxHealth) << "it shoots with a clear line";
    // From now on the muzzle is held half a metre under its resting place, steady.
    const auto lowMuzzle = [&] {
        return camera.TransformPoint(rest) + platform::Vector3{0, -0.5f, 0};
    };
    const auto step = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            attack->attackPoint->SetPosition(lowMuzzle());
            Frames(1);
        }
    };
    // A wall 2 m ahead of the eye, its top 15 cm under the eye's line to the soldier.
    const platform::Vector3 eye = camera.position();
    const platform::Vector3 chest = soldier.position() + platform::Vector3{0, 1.5f, 0};
    const platform::Vector3 ahead = Flat(chest - eye).normalized();
    const platform::Vector3 at = eye + ahead * 2.0f;
    const float top =
        eye.y + (chest.y - eye.y) * 2.0f / platform::Vector3::Distance(Flat(eye), Flat(chest)) -
        0.15f;
    const float feet = player().position().y - 1.1f;
    platform::GameObject& wall = engine.CreateObject("Wall");
    wall.transform().SetPosition({at.x, (top + feet) / 2, at.z});
    wall.transform().SetRotation(platform::Quaternion::LookRotation(ahead));
    auto* box = wall.AddComponent<platform::BoxCollider>();
    box->SetSize({3.0f, top - feet, 0.3f});
    box->SetSharedMaterialName("Concrete");  // a round that hits it leaves a hole
    step(0.1);
    ASSERT_TRUE(Kestrune::AutoPlayerLineReaches(
        engine, camera.position(), (chest - camera.position()).normalized(),
        platform::Vector3::Distance(camera.position(), chest), soldier, nullptr))
        << "the eye sees over the wall";
    ASSERT_FALSE(Kestrune::AutoPlayerLineReaches(
        engine, lowMuzzle(), (chest - lowMuzzle()).normalized(),
        platform::Vector3::Distance(lowMuzzle(), chest), soldier, nullptr))
        << "the gun does not";
    const int hurtBefore = soldierHealth.health;
    const size_t before = log.str().size();
    const platform::Vector3 from = player().position();
    step(5);
    EXPECT_EQ(log.str().find(R"("object":"Wall")", before), std::string::npos)
        << "a round into the wall";
    EXPECT_GT(platform::Vector3::Distance(Flat(from), Flat(player().position())), 1.0f)
        << "it stepped out";
    EXPECT_LT(soldierHealth.health, hurtBefore) << "and fired once its gun had a clear line";
}

// A car, or anything that blows up when hit, near the player: the player does not shoot it
// (its blast would reach it; the game's auto-fire is on) but turns and walks off out of reach.
TEST_F(AutoPlayerTest, ItWalksAwayFromACarNearbyRatherThanShootIt) {
    Start(GAME_MODE::Assault);
    LoneSoldier(engine, {0, 0, -200});
    player().SetPosition({-7, 1.1f, -16});
    Frames(2);
    const platform::Vector3 ahead = player().position() + Flat(player().forward()) * 5.0f;
    platform::GameObject& car = engine.CreateObject("Car");
    car.SetTag("RedTeamAI");
    // A van: tall enough that a shot at where a soldier's chest would be hits it.
    car.transform().SetPosition({ahead.x, 1.6f, ahead.z});
    car.AddComponent<platform::BoxCollider>()->SetSize({2, 3.2f, 4});
    const platform::Ref<customDamage> wreck(car.AddComponent<customDamage>());
    const platform::Vector3 carAt = car.transform().position();
    Seconds(5);
    ASSERT_TRUE(wreck) << "shot at within its blast: gone";
    EXPECT_FALSE(wreck->wrecked()) << "shot at within its blast";
    EXPECT_GE(platform::Vector3::Distance(Flat(player().position()), Flat(carAt)),
              Kestrune::AutoPlayer::kBlastClearance - 0.5f);
}

// A soldier in sight that the player can neither get nearer to nor hurt (here it stands caged
// by four low walls, out of its gun's range, the game's auto-fire off) is not its target for
// ever: it is left alone a while, and the player goes for another, here one behind it.
TEST_F(AutoPlayerTest, ASoldierItCanNeitherReachNorHurtIsLeftForAnother) {
    Start(GAME_MODE::Assault);
    auto soldiers = engine.FindObjectsOfType<Kestrune::AI::AIHealth>();
    ASSERT_GE(soldiers.size(), 2u);
    Kestrune::AI::AIHealth& second = *soldiers[1];
    platform::Transform& first = LoneSoldier(engine, {0, 0, -26});
    // An open line of the village street 37 m long, the first soldier at one end: the player
    // 29 m from it, the second soldier 8 m behind the player.
    const platform::Vector3 chest = first.position() + platform::Vector3{0, 1.5f, 0};
    const auto* own = first.gameObject().GetComponent<platform::Collider>();
    platform::Vector3 away;
    for (int k = 0; k < 24 && away.sqrMagnitude() == 0; ++k) {
        const float a = platform::Mathf::PI / 12 * static_cast<float>(k);
        const platform::Vector3 d{std::sin(a), 0, std::cos(a)};
        platform::RaycastHit hit;
        if (!platform::Physics::Raycast(engine, chest, d, hit, 37.5f, platform::kAllLayers,
                                        platform::QueryTriggerInteraction::Ignore, own))
            away = d;
    }
    ASSERT_GT(away.sqrMagnitude(), 0) << "no open line from the soldier";
    const platform::Vector3 at = first.position() + away * 29.0f + platform::Vector3{0, 1.1f, 0};
    player().SetPosition(at);
    player().SetRotation(platform::Quaternion::LookRotation(-away));
    second.gameObject().SetActive(true);
    second.GetComponent<Kestrune::AI::AIBehaviour>()->SetEnabled(false);
    second.transform().SetPosition(Flat(at) + away * 8.0f);
    Frames(2);
    game().AutoFire = false;  // once the mission screen has set it
    const float feet = at.y - 1.1f;
    for (int side = 0; side < 4; ++side) {
        const float a = platform::Mathf::PI / 2 * static_cast<float>(side);
        platform::GameObject& wall = engine.CreateObject("CageWall" + std::to_string(side));
        wall.transform().SetPosition(
            {at.x + 1.2f * std::sin(a), feet + 0.5f, at.z + 1.2f * std::cos(a)});
        wall.transform().SetRotation(
            platform::Quaternion::Euler(0, a * platform::Mathf::Rad2Deg, 0));
        wall.AddComponent<platform::BoxCollider>()->SetSize({2.6f, 1.0f, 0.2f});
    }
    auto* inventory = player().gameObject().GetComponentInChildren<Kestrune::PlayerInventory>(true);
    ASSERT_NE(inventory, nullptr);
    const platform::Vector3 eye = inventory->fpsCamera->position();
    ASSERT_TRUE(Kestrune::AutoPlayerLineReaches(engine, eye, (chest - eye).normalized(),
                                                platform::Vector3::Distance(eye, chest), first,
                                                nullptr))
        << "the first soldier is in sight";
    auto& firstHealth = *first.gameObject().GetComponent<Kestrune::AI::AIHealth>();
    second.health = second.maxHealth = 1000000;
    // Both soldiers held where they stand (their agents would walk them off).
    const platform::Vector3 firstAt = Flat(chest), secondAt = Flat(at) + away * 8.0f;
    for (int i = 0; i < static_cast<int>((Kestrune::AutoPlayer::kGiveUpSeconds + 15) * 60); ++i) {
        first.SetPosition(firstAt);
        second.transform().SetPosition(secondAt);
        Frames(1);
    }
    EXPECT_EQ(firstHealth.health, firstHealth.maxHealth)
        << "out of range, never hit; the player at "
        << platform::Vector3::Distance(Flat(player().position()), Flat(first.position()))
        << " m, moved " << platform::Vector3::Distance(Flat(player().position()), Flat(at)) << " m";
    EXPECT_LT(second.health, second.maxHealth) << "the one behind was never shot at";
}

// On its way the player keeps the skill's pace: its share of the controller's walk speed, which
// the controller gives for any push of the stick (so the pace is in halts, not in the push).
TEST_F(AutoPlayerTest, OnItsWayItKeepsTheSkillsPace) {
    Start(GAME_MODE::Assault);
    // Nobody near to fight: the player walks to the one soldier, at the far end of the village,
    // held where it stands (its agent would walk it up to the player).
    const platform::Vector3 far{0, 0, 40};
    platform::Transform& soldier = LoneSoldier(engine, far);
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            soldier.SetPosition(far);
            Frames(1);
        }
    };
    run(60);
    auto* controller = player().gameObject().GetComponent<Kestrune::FPController>();
    ASSERT_NE(controller, nullptr);
    const float walk = controller->m_WalkSpeed;
    // Twelfths of a second, each a few physics steps, in which it walks or stands.
    constexpr int kSlice = 5;
    const int slices = static_cast<int>(3 * Kestrune::AutoPlayer::kPaceSeconds * 60) / kSlice;
    float walked = 0;
    int moving = 0;
    platform::Vector3 last = player().position();
    for (int i = 0; i < slices; ++i) {
        run(kSlice);
        const float step = platform::Vector3::Distance(Flat(last), Flat(player().position()));
        walked += step;
        moving += step > walk * kSlice / 60 / 2 ? 1 : 0;
        last = player().position();
    }
    const float share = autoPlayer->skill().walkShare;
    EXPECT_NEAR(static_cast<float>(moving) / static_cast<float>(slices), share, 0.03f)
        << "the share of the time it walks";
    const float seconds = static_cast<float>(slices * kSlice) / 60;
    EXPECT_LE(walked / seconds, share * walk + 0.05f) << walked << " m";
}

// The trail keeps a point every few metres walked, the latest ones only, and hands them back
// newest first, dropping those already reached.
TEST(AutoPlayerTrailTest, KeepsSpacedPointsAndGivesThemBackNewestFirst) {
    Kestrune::AutoPlayerTrail trail;
    for (int i = 0; i <= 20; ++i)
        trail.Record({0.5f * static_cast<float>(i), 0, 0});  // 10 m in half-metre steps
    EXPECT_EQ(trail.size(), 6u) << "one point per 2 m, the first included";
    // Walking back from the end: each point is handed out until the player is on it.
    const struct {
        float at, next;
    } steps[] = {{10, 8}, {9, 8}, {8.1f, 6}, {6.6f, 6}, {6.2f, 4}, {4.3f, 2}, {2.6f, 2}, {1.9f, 0}};
    platform::Vector3 to;
    for (const auto& step : steps) {
        ASSERT_TRUE(trail.Back({step.at, 0, 0}, 0.5f, to)) << step.at;
        EXPECT_FLOAT_EQ(to.x, step.next) << "from " << step.at;
    }
    EXPECT_FALSE(trail.Back({0.1f, 0, 0}, 0.5f, to)) << "used up";
    Kestrune::AutoPlayerTrail full;
    for (size_t i = 0; i < 2 * Kestrune::AutoPlayerTrail::kCapacity; ++i)
        full.Record({3.0f * static_cast<float>(i), 0, 0});
    EXPECT_EQ(full.size(), Kestrune::AutoPlayerTrail::kCapacity);
    EXPECT_FLOAT_EQ(full.points().front().x, 3.0f * Kestrune::AutoPlayerTrail::kCapacity)
        << "the oldest points go";
    full.Clear();
    EXPECT_FALSE(full.Back({0, 0, 0}, 0.5f, to));
}

}  // namespace
