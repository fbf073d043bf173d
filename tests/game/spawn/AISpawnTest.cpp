/*
 * Checks on the real team match level that a soldier who dies is replaced on its own side, and
 * where. The tests kill a soldier through its health, step time to just short of a wait or past
 * it, and compare the living soldiers with the replacement events. Two waits run after a death:
 * one second until the replacement and four until the body goes.
 */
#include "../GameFixture.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ai/AIBehaviour.h"
#include "ai/AISpawnManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace {

using Kestrune::AI::AIBehaviour;
using Kestrune::AI::AISpawnManager;
using platform::Vector3;

// The team match on the real TDM scene: both sides' soldiers in place, both spawn areas.
class AISpawnTest : public GameFixture {
protected:
    std::ostringstream events;

    void SetUp() override {
        GameFixture::SetUp();
        StartMission(GAME_MODE::TDM, 1);
        engine.events().Attach(events);
    }

    // The tag is not enough, as a dead soldier's body stays in the scene for a while. The order is
    // that of the tag search, and the tests take the back of the list as the newest soldier.
    std::vector<platform::GameObject*> Living(const std::string& tag) {
        std::vector<platform::GameObject*> out;
        for (platform::GameObject* o : engine.FindGameObjectsWithTag(tag)) {
            auto* b = o->GetComponent<AIBehaviour>();
            if (b != nullptr && b->Health() != nullptr && b->Health()->IsAlive())
                out.push_back(o);
        }
        return out;
    }
    AISpawnManager& Area(const std::string& name) {
        return *engine.Find("Level1/" + name)->GetComponent<AISpawnManager>();
    }
    void Kill(platform::GameObject& soldier) {
        soldier.GetComponent<AIBehaviour>()->Health()->TakeDamage(10000);
    }
    // Counts lines that carry both the event and the team, so one side's replacement is not taken
    // for the other's; each line adds 0 or 1.
    int Replacements(const std::string& tag) const {
        int n = 0;
        std::istringstream lines(events.str());
        for (std::string line; std::getline(lines, line);)
            n += line.find("\"ev\":\"replacement\"") != std::string::npos &&
                 line.find("\"team\":\"" + tag + "\"") != std::string::npos;
        return n;
    }
};

TEST_F(AISpawnTest, TheMatchBeginsWithEightRedAndSevenBlue) {
    EXPECT_EQ(Living("RedTeamAI").size(), 8u);
    EXPECT_EQ(Living("BlueTeamAI").size(), 7u);
}

// A fallen soldier's body stays 4 s on both sides, then goes.
TEST_F(AISpawnTest, ABodyStaysFourSeconds) {
    for (const char* tag : {"RedTeamAI", "BlueTeamAI"}) {
        SCOPED_TRACE(tag);
        // A Ref turns false once its object is destroyed; a plain pointer would dangle and could
        // not be tested.
        platform::Ref<platform::GameObject> body = Living(tag).front();
        Kill(*body);
        Seconds(3.9);
        EXPECT_TRUE(body) << "still there";
        Seconds(0.2);
        EXPECT_FALSE(body) << "gone";
    }
}

TEST_F(AISpawnTest, ADeathIsReplacedOnItsOwnSideOneSecondLater) {
    struct Case {
        const char* tag;
        const char* other;
        const char* area;
        size_t count;
    };
    for (const Case c : {Case{"RedTeamAI", "BlueTeamAI", "EnemyAISpawnArea", 8},
                         Case{"BlueTeamAI", "RedTeamAI", "FrendlyAISpawnArea", 7}}) {
        SCOPED_TRACE(c.tag);
        // Without this the second pass would still find the first side's replacement in its check
        // of the other side.
        events.str("");
        Kill(*Living(c.tag).front());
        Frames(1);  // the death is seen in the next frame
        EXPECT_EQ(Living(c.tag).size(), c.count - 1);
        // One frame and 0.9 s make about 0.92 s, short of the wait; the next 0.2 s bring it to
        // about 1.12 s.
        Seconds(0.9);
        EXPECT_EQ(Replacements(c.tag), 0) << "not before the second is up";
        Seconds(0.2);
        EXPECT_EQ(Replacements(c.tag), 1);
        EXPECT_EQ(Replacements(c.other), 0) << "never on the other side";
        EXPECT_EQ(Living(c.tag).size(), c.count);
        // The newest soldier stands in its side's rectangle and walks its side's points.
        AISpawnManager& area = Area(c.area);
        platform::GameObject* fresh = Living(c.tag).back();
        const Vector3 d = fresh->transform().position() - area.transform().position();
        // Half the extent on either side of the centre, with half a metre for an agent that has
        // already begun to move.
        EXPECT_LE(std::abs(d.x), area.weight / 2 + 0.5f);
        EXPECT_LE(std::abs(d.z), area.lenght / 2 + 0.5f);
        const auto& points = fresh->GetComponent<AIBehaviour>()->patrolSystem.points;
        ASSERT_EQ(points.size(), area.patrolPoint.size());
        EXPECT_EQ(points.front().get(), area.patrolPoint.front().get());
    }
}

TEST_F(AISpawnTest, TwoDeathsInOneFrameGiveTwoReplacementsAtTheirOwnSpots) {
    const auto reds = Living("RedTeamAI");
    Kill(*reds[0]);
    Kill(*reds[1]);
    Seconds(1.1);
    EXPECT_EQ(Replacements("RedTeamAI"), 2);
    const auto now = Living("RedTeamAI");
    ASSERT_EQ(now.size(), 8u);
    // The two bodies still lie there but are not counted, so the last two living soldiers are the
    // replacements.
    const Vector3 a = now[now.size() - 1]->transform().position();
    const Vector3 b = now[now.size() - 2]->transform().position();
    EXPECT_GT(Vector3::Distance(a, b), 0.01f) << "drawn independently";
}

TEST_F(AISpawnTest, AZeroSizedAreaPlacesAtItsCentre) {
    AISpawnManager& area = Area("EnemyAISpawnArea");
    struct Case {
        Kestrune::SpawnShape shape;
    };
    for (const Case c :
         {Case{Kestrune::SpawnShape::Circle}, Case{Kestrune::SpawnShape::Rectangle}}) {
        area.shape = c.shape;
        // Radius and sides are zeroed together, so the outcome does not depend on which of them
        // the shape reads.
        area.radius = 0;
        area.lenght = 0;
        area.weight = 0;
        events.str("");
        Kill(*Living("RedTeamAI").front());
        Seconds(1.1);
        ASSERT_EQ(Replacements("RedTeamAI"), 1);
        const Vector3 at = area.transform().position();
        const Vector3 p = Living("RedTeamAI").back()->transform().position();
        EXPECT_NEAR(p.x, at.x, 0.3f);  // the agent settles on the mesh
        EXPECT_NEAR(p.z, at.z, 0.3f);
    }
}

TEST_F(AISpawnTest, NoReplacementOutsideATeamMatchOrWhenTheBodyGoesFirst) {
    // Changed on the running match, so the soldiers and spawn areas are still there and the mode
    // alone makes the difference.
    game().GameMode = GAME_MODE::Assault;
    Kill(*Living("RedTeamAI").front());
    Seconds(1.5);
    EXPECT_EQ(Replacements("RedTeamAI"), 0) << "Assault: counted, not replaced";
    game().GameMode = GAME_MODE::TDM;
    platform::GameObject& soldier = *Living("BlueTeamAI").front();
    // The body now goes after 0.5 s, before the one-second wait is over, and the wait ends with
    // it. The soldier reference must not be used after the 1.5 s step below.
    soldier.GetComponent<AIBehaviour>()->timeBeforeDestory = 0.5f;
    Kill(soldier);
    Seconds(1.5);
    EXPECT_EQ(Replacements("BlueTeamAI"), 0) << "the wait went with its host";
}

}  // namespace
