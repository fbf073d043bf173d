#include "../GameFixture.h"

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ai/AIBehaviour.h"
#include "ai/AIFieldOfView.h"
#include "ai/AiS.h"
#include "ai/customDamage.h"
#include "game/Level.h"
#include "game/Player.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/Marking.h"

namespace {

using Key = std::tuple<std::string, std::string, int>;  // kind, behaviour, wave
using Counts = std::map<Key, int>;

std::string Describe(const Counts& counts) {
    std::ostringstream out;
    for (const auto& [key, n] : counts)
        out << n << " " << std::get<0>(key) << " " << std::get<1>(key) << " wave "
            << std::get<2>(key) << "; ";
    return out.str();
}

nlohmann::json AssaultTable() {
    std::ifstream in(std::string(VANTAGE_ASSET_DIR) + "/levels/levels.json");
    return nlohmann::json::parse(in)["assault"];
}

Counts TableCounts(const nlohmann::json& level) {
    Counts counts;
    for (const auto& g : level["groups"])
        counts[{g["kind"], g.value("behaviour", ""), g.value("wave", 1)}] += g["count"].get<int>();
    return counts;
}

// What a briefing says there is, read the way a player reads it: each number starts a phrase
// that names a kind and how it behaves. Stationary shooters ("idle shooting", "attacking",
// "shooters") shoot, moving ones ("walking", "moving", "shootets") walk and shoot; a soldier
// with no behaviour patrols; a car brings its driver.
Counts BriefingCounts(const std::string& briefing) {
    static const std::map<std::string, int> kWords = {{"an", 1}, {"one", 1}};
    const std::regex number(R"(\b(\d+|an|one)\s)", std::regex::icase);
    Counts counts;
    auto begin = std::sregex_iterator(briefing.begin(), briefing.end(), number);
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        const auto next = std::next(it);
        const size_t from = static_cast<size_t>(it->position() + it->length());
        const size_t to = next == std::sregex_iterator() ? briefing.size()
                                                         : static_cast<size_t>(next->position());
        std::string phrase = briefing.substr(from, to - from);
        phrase = phrase.substr(0, phrase.find_first_of(".!"));
        for (char& c : phrase)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string word = (*it)[1];
        const int n =
            std::isdigit(static_cast<unsigned char>(word[0])) ? std::stoi(word) : kWords.at(word);
        auto has = [&phrase](const char* s) { return phrase.find(s) != std::string::npos; };
        if (has("car")) {
            counts[{"car", "patrol", 1}] += n;
            counts[{"driver", "patrol", 1}] += n;
        } else if (has("rocket")) {
            counts[{"rocket_launcher", "shooting", 1}] += n;
        } else {
            const bool moving = has("walk") || has("moving") || has("shootets");
            const bool shoots = has("shoot") || has("attack");
            const char* behaviour = has("hiding")      ? "hiding"
                                    : moving && shoots ? "walking_shooting"
                                    : moving           ? "walking"
                                    : shoots           ? "shooting"
                                    : has("idle")      ? "idle"
                                                       : "patrol";
            counts[{"soldier", behaviour, 1}] += n;
        }
    }
    return counts;
}

// "kind behaviour wave N", the name of a group of the built content.
Key ParseGroup(const std::string& name) {
    std::istringstream in(name);
    std::string kind, behaviour, wave;
    int n = 0;
    in >> kind >> behaviour >> wave >> n;
    return {kind, behaviour, n};
}

class AssaultLevelsTest : public GameFixture {
protected:
    Level& level() { return *GameManager::CONTROLLER->CurrentLevel(); }

    // Level `n` from the menu; what the menu said on the way out of the last mission is not
    // this level's.
    void Start(int n) {
        Load("Menu");
        errors.clear();
        game().GameMode = GAME_MODE::Assault;
        game().currentLevel = n;
        game().gameStatus = GAME_STATUS::GAME_PLAY;
        Load("Assault");
    }

    // What the built content holds under `folder`, group by group; `soldiers` counts the
    // members that are real soldiers.
    Counts Built(const char* folder, int* soldiers = nullptr) {
        Counts counts;
        platform::GameObject* content = level().builtContent();
        if (content == nullptr)
            return counts;
        platform::Transform* groups = content->transform().Find(folder);
        for (int g = 0; groups != nullptr && g < groups->childCount(); ++g) {
            platform::Transform* group = groups->GetChild(g);
            counts[ParseGroup(group->gameObject().name())] += group->childCount();
            for (int i = 0; soldiers != nullptr && i < group->childCount(); ++i) {
                if (group->GetChild(i)->gameObject().GetComponent<Kestrune::AI::AIBehaviour>())
                    ++*soldiers;
            }
        }
        return counts;
    }

    float PlayerRouteLength() {
        platform::Transform* route = level().builtContent()->transform().Find("PlayerRoute");
        float length = 0;
        for (int i = 1; route != nullptr && i < route->childCount(); ++i)
            length +=
                (route->GetChild(i)->position() - route->GetChild(i - 1)->position()).magnitude();
        return length;
    }
};

// Every level holds what its table entry and its briefing say, by kind, behaviour and wave;
// its clock and its enemy counter come from the table, and every counted enemy is a soldier.
TEST_F(AssaultLevelsTest, EveryLevelHoldsWhatTheTableAndTheBriefingSay) {
    for (const auto& entry : AssaultTable()) {
        const int n = entry["level"];
        SCOPED_TRACE("level " + std::to_string(n));
        Start(n);
        ASSERT_NE(level().builtContent(), nullptr) << errors;
        int soldiers = 0;
        Counts built = Built("Enemies", &soldiers);
        for (const auto& [key, count] : Built("Vehicles"))
            built[key] += count;
        const Counts table = TableCounts(entry);
        EXPECT_EQ(Describe(built), Describe(table)) << "against the table";
        EXPECT_EQ(Describe(built), Describe(BriefingCounts(entry["briefing"])))
            << "against the briefing: " << entry["briefing"].get<std::string>();

        const int enemies = entry["LevelEnemiesCount"].get<int>() + 1;
        EXPECT_EQ(soldiers, enemies);
        EXPECT_EQ(static_cast<int>(level().Enemies.size()), enemies);
        EXPECT_EQ(game().BlueTeamScore, enemies) << "the enemy counter";
        EXPECT_EQ(level().LevelTime, entry["LevelTime"].get<float>());
        EXPECT_EQ(GameManager::TIMER->RemainingTime(), entry["LevelTime"].get<float>());
        EXPECT_NEAR(PlayerRouteLength(), entry["route_m"].get<float>(), 0.5f);
        EXPECT_EQ(errors, "");
    }
}

// Choosing a level builds its content alone: the other levels stay unbuilt and the only
// soldiers awake are the chosen level's enemies, all switched on at the start.
TEST_F(AssaultLevelsTest, AChosenLevelBuildsOnlyItsOwnContent) {
    Start(5);
    for (const auto& ref : GameManager::CONTROLLER->levels) {
        if (ref.get() != &level()) {
            EXPECT_EQ(ref->builtContent(), nullptr) << ref->gameObject().name();
        }
    }
    const auto awake = engine.FindObjectsOfType<Kestrune::AI::AIBehaviour>();
    EXPECT_EQ(static_cast<int>(awake.size()), level().LevelEnemiesCount + 1);
    for (const auto& enemy : level().Enemies)
        EXPECT_TRUE(enemy->activeInHierarchy()) << enemy->name();
}

// Idle soldiers see less than the others (a short, narrow sight), and still see the player.
TEST_F(AssaultLevelsTest, IdleSoldiersHaveAShortNarrowSight) {
    Start(5);
    auto sight = [this](const char* group) {
        platform::Transform* g = level().builtContent()->transform().Find(group);
        EXPECT_NE(g, nullptr) << group;
        return g ? g->GetChild(0)->gameObject().GetComponent<Kestrune::AI::AIFieldOfView>()
                 : nullptr;
    };
    auto* idle = sight("Enemies/soldier idle wave 1");
    auto* walker = sight("Enemies/soldier walking_shooting wave 1");
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(walker, nullptr);
    EXPECT_LT(idle->viewRadius, walker->viewRadius);
    EXPECT_LT(idle->viewAngle, walker->viewAngle);
    EXPECT_EQ(idle->targetMask, walker->targetMask);
    EXPECT_NE(idle->targetMask, 0);
}

// A level whose content template cannot be built says so, naming the level and the template.
TEST_F(AssaultLevelsTest, AMissingContentTemplateIsNamed) {
    Load("Menu");
    game().GameMode = GAME_MODE::Assault;
    platform::GameObject& object = engine.CreateObject("Broken");
    object.SetActive(false);
    Level* broken = object.AddComponent<Level>();
    broken->content = "levels/assault/none";
    object.SetActive(true);
    EXPECT_EQ(broken->builtContent(), nullptr);
    EXPECT_NE(errors.find("\"Broken\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("levels/assault/none"), std::string::npos) << errors;
}

// The village's houses can be walked into (their floors are on the navigation mesh, reached
// through the doors from the streets) and the church tower's ladder is marked for climbing.
TEST_F(AssaultLevelsTest, TheVillagesHousesAreEnterableAndItsTowerHasALadder) {
    Start(1);
    platform::Transform* village = level().builtContent()->transform().Find("Place/Village");
    ASSERT_NE(village, nullptr);
    platform::Transform* houses = village->Find("Houses");
    ASSERT_NE(houses, nullptr);
    ASSERT_GT(houses->childCount(), 0);
    for (int i = 0; i < houses->childCount(); ++i) {
        platform::Transform* house = houses->GetChild(i);
        const std::string name = house->gameObject().name();
        platform::Transform* floor = house->Find(name + "Floor");
        ASSERT_NE(floor, nullptr) << name;
        platform::NavMeshHit hit;
        EXPECT_TRUE(platform::NavMesh::SamplePosition(engine, floor->position(), hit, 0.5f))
            << name << " cannot be walked into";
    }
    platform::Transform* ladder = village->Find("Church/Ladder");
    ASSERT_NE(ladder, nullptr);
    auto* mark = ladder->gameObject().GetComponent<Kestrune::Marking>();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->CompareMark(Kestrune::MarkItem::Ladder));
}

// Cars drive the place's car loop from the start with their drivers aboard: in the village,
// the factory and the yard each car moves on from waypoint to waypoint, none gets stuck, and
// each driver sits in his own car (Car<i> carries CarDriver<i>).
TEST_F(AssaultLevelsTest, CarsDriveTheirLoopWithTheirDriversAboard) {
    std::ostringstream events;
    engine.events().Attach(events);
    for (int n : {7, 13, 22}) {
        SCOPED_TRACE("level " + std::to_string(n));
        Start(n);
        events.str("");
        platform::Transform* cars =
            level().builtContent()->transform().Find("Vehicles/car patrol wave 1");
        ASSERT_NE(cars, nullptr);
        std::vector<int> startedAt;
        for (int i = 0; i < cars->childCount(); ++i) {
            auto* drive = cars->GetChild(i)->gameObject().GetComponent<AiS>();
            ASSERT_NE(drive, nullptr) << cars->GetChild(i)->gameObject().name();
            EXPECT_NE(cars->GetChild(i)->gameObject().GetComponent<customDamage>(), nullptr);
            startedAt.push_back(drive->WPindexPointer);
        }
        for (size_t i = 1; i < startedAt.size(); ++i)
            EXPECT_NE(startedAt[i], startedAt[0]) << "two cars on one loop start apart";
        std::vector<int> at = startedAt, reached(startedAt.size(), 0);
        for (int frame = 0; frame < 12 * 60; ++frame) {
            Frames(1);
            for (int i = 0; i < cars->childCount(); ++i) {
                const int now = cars->GetChild(i)->gameObject().GetComponent<AiS>()->WPindexPointer;
                reached[static_cast<size_t>(i)] += now != at[static_cast<size_t>(i)] ? 1 : 0;
                at[static_cast<size_t>(i)] = now;
            }
        }
        for (int i = 0; i < cars->childCount(); ++i) {
            platform::GameObject& car = cars->GetChild(i)->gameObject();
            EXPECT_GT(reached[static_cast<size_t>(i)], 0) << car.name() << " reached a waypoint";
            const std::string driver = "CarDriver" + car.name().substr(3);
            platform::Transform* seated =
                level().builtContent()->transform().Find("Enemies/driver patrol wave 1/" + driver);
            ASSERT_NE(seated, nullptr) << driver;
            EXPECT_LT((seated->position() - car.transform().position()).magnitude(), 1.0f)
                << driver << " rides " << car.name();
        }
        std::istringstream lines(events.str());
        for (std::string line; std::getline(lines, line);) {
            if (line.find("\"ev\":\"unstuck\"") != std::string::npos)
                ADD_FAILURE() << line;
        }
    }
}

// A car is moved by its transform, so nothing stops it driving through a house: its loop must
// keep to open ground. Round its whole loop in the village, the factory and the yard, no car
// meets a solid part of the place (roads and ground lie below the probe at its cabin).
TEST_F(AssaultLevelsTest, CarsDriveClearOfThePlace) {
    for (int n : {7, 13, 22}) {
        SCOPED_TRACE("level " + std::to_string(n));
        Start(n);
        std::map<std::string, int> met;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            Frames(1);
            for (AiS* car : engine.FindObjectsOfType<AiS>()) {
                const platform::Vector3 cabin =
                    car->transform().position() + platform::Vector3{0, 1.2f, 0};
                for (platform::Collider* c : platform::Physics::OverlapSphere(
                         engine, cabin, 0.7f, 1u << 0 /* the place: Default */,
                         platform::QueryTriggerInteraction::Ignore)) {
                    if (c->attachedRigidbody() == nullptr)
                        ++met[car->gameObject().name() + " meets " + c->gameObject().name()];
                }
            }
        }
        for (const auto& [what, frames] : met)
            ADD_FAILURE() << what << " (" << frames << " frames)";
    }
}

// The first, a factory and the last level start headless and run a while without an error,
// the player at the level's start and the clock running.
TEST_F(AssaultLevelsTest, LevelsStartAndRunWithoutErrors) {
    for (int n : {1, 13, 36}) {
        SCOPED_TRACE("level " + std::to_string(n));
        Start(n);
        const platform::Vector3 start = level().playerSpawningPoint()->position();
        EXPECT_LT((GameManager::player->transform().position() - start).magnitude(), 0.5f);
        Seconds(3);
        EXPECT_EQ(errors, "");
        EXPECT_EQ(game().gameStatus, GAME_STATUS::GAME_PLAY);
        EXPECT_LT(GameManager::TIMER->RemainingTime(), level().LevelTime);
    }
}

}  // namespace

namespace {

// A path asked for in the scene's first frame (the built-in player does) builds the mesh before
// the chosen level has built its content; the level's place must still be in the mesh after.
TEST_F(AssaultLevelsTest, TheMeshHoldsThePlaceEvenWhenAskedForBeforeTheLevelWoke) {
    Load("Menu");
    game().GameMode = GAME_MODE::Assault;
    game().currentLevel = 1;
    game().gameStatus = GAME_STATUS::GAME_PLAY;
    auto* nav = engine.GetSubsystem<platform::NavigationWorld>();
    ASSERT_NE(nav, nullptr);
    int bare = -1;
    // As the built-in player does: a mesh query at the start of the scene's first frame.
    engine.GetSubsystem<platform::Input>()->AddFeeder([&](platform::Input&) {
        if (bare >= 0 || engine.activeScene() == nullptr ||
            engine.activeScene()->name() != "Assault")
            return;
        platform::NavMeshHit hit;
        platform::NavMesh::SamplePosition(engine, {0, 0, 0}, hit, 2);
        bare = nav->lastBuild().polygons;
    });
    Load("Assault");
    Frames(2);
    ASSERT_GE(bare, 0) << "the query ran";
    platform::NavMeshHit hit;
    platform::NavMesh::SamplePosition(engine, {0, 0, 0}, hit, 2);
    EXPECT_GT(nav->lastBuild().polygons, bare + 50) << "the village's houses, walls and creek";
}

}  // namespace
