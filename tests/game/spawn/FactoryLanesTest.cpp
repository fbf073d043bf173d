#include "../GameFixture.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"

namespace {

using platform::Vector3;

std::string Text(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

// The team match's factory with its navigation mesh, walked by an agent from the loading bay
// (south) to the rail yard (north) along each lane.
class FactoryLanesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartMission(GAME_MODE::TDM, 1);
        ASSERT_TRUE(engine.GetSubsystem<platform::NavigationWorld>()->EnsureMesh()) << errors;
    }

    Vector3 At(const std::string& patrolPoint) {
        platform::GameObject* p = engine.Find("Level1/PatrolPoints/" + patrolPoint);
        EXPECT_NE(p, nullptr) << patrolPoint;
        return p ? p->transform().position() : Vector3{};
    }

    // Walks the agent to `to`; true when it gets within half a metre (on the mesh's height).
    bool WalkTo(platform::NavMeshAgent& agent, Vector3 to, double limitSeconds) {
        if (!agent.SetDestination(to))
            return false;
        for (double t = 0; t < limitSeconds; t += kFrame) {
            Frames(1);
            const Vector3 d = agent.transform().position() - to;
            if (std::hypot(d.x, d.z) < 0.5f && std::abs(d.y) < 0.6f)
                return true;
        }
        return false;
    }
};

TEST_F(FactoryLanesTest, EachLaneLeadsFromTheBayToTheRailYard) {
    struct Lane {
        const char* middle;
        float height;  // of the lane's middle
    };
    for (const Lane lane : {Lane{"Floor3", 0}, Lane{"Catwalk3", 4}, Lane{"Basin3", 0}}) {
        SCOPED_TRACE(lane.middle);
        platform::GameObject& walker = engine.CreateObject(std::string("Walker") + lane.middle);
        walker.transform().SetPosition(At("Bay"));
        auto* agent = walker.AddComponent<platform::NavMeshAgent>();
        Frames(2);
        ASSERT_TRUE(agent->isOnNavMesh());
        const Vector3 middle = At(lane.middle);
        EXPECT_NEAR(middle.y, lane.height, 0.01f);
        ASSERT_TRUE(WalkTo(*agent, middle, 60))
            << "stuck at " << Text(agent->transform().position());
        ASSERT_TRUE(WalkTo(*agent, At("Yard"), 60))
            << "stuck at " << Text(agent->transform().position());
        engine.Destroy(&walker);
        Frames(1);
    }
}

TEST_F(FactoryLanesTest, TheMeshStaysOnTheSite) {
    platform::NavMeshHit hit;
    // Inside: the bay, the yard, the basin's floor, the catwalk's deck.
    for (const char* name : {"Bay", "Yard", "Basin3", "Catwalk3", "Floor3"})
        EXPECT_TRUE(platform::NavMesh::SamplePosition(engine, At(name), hit, 0.5f)) << name;
    // Outside the perimeter wall the ground slab goes on, but no one walks there.
    for (const Vector3 outside : {Vector3{0, 0, -56}, Vector3{0, 0, 56}, Vector3{-38, 0, 0},
                                  Vector3{38, 0, 0}, Vector3{70, 0, 70}})
        EXPECT_FALSE(platform::NavMesh::SamplePosition(engine, outside, hit, 3)) << Text(outside);
}

}  // namespace
