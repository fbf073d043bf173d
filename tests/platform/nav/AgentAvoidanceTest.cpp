#include <algorithm>

#include "NavFixture.h"

namespace nav_test {
namespace {

class AgentAvoidanceTest : public NavFixture {};

// Two agents walking head-on along the same line: with avoidance they steer round each other
// early; without it they walk into each other and are only pushed apart on contact (the
// crowd's collision pass, 2 radii).
TEST_F(AgentAvoidanceTest, AvoidanceDecidesWhetherAgentsPassThroughEachOther) {
    struct Case {
        bool avoidance;
        bool keepApart;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.avoidance ? "avoidance on" : "avoidance off");
        NavMeshAgent* agents[2];
        const float startX[2] = {-7, 7};
        for (int i = 0; i < 2; ++i) {
            GameObject& o = engine.CreateObject("Agent");
            o.transform().SetPosition({startX[i], 0, 0});
            agents[i] = o.AddComponent<NavMeshAgent>();
            agents[i]->avoidance = c.avoidance;
        }
        ASSERT_TRUE(Build());
        agents[0]->SetDestination({7, 0, 0});
        agents[1]->SetDestination({-7, 0, 0});
        float closest = 100;
        for (int f = 0; f < 60 * 8; ++f) {
            Frames(1);
            closest = std::min(closest, Vector3::Distance(agents[0]->transform().position(),
                                                          agents[1]->transform().position()));
        }
        if (c.keepApart)
            EXPECT_GT(closest, 1.0f);
        else
            EXPECT_LT(closest, 0.85f);
        for (NavMeshAgent* a : agents)
            engine.Destroy(&a->gameObject());
        Frames(1);
    }
}

// A destination set again every frame, a little further each time (a soldier following a
// walking target), is followed to its last place, round a wall on the way.
TEST_F(AgentAvoidanceTest, ADestinationMovedEveryFrameIsFollowedToItsEnd) {
    Box("Wall", {0, 1, 0}, {10, 2, 0.5f});
    GameObject& o = engine.CreateObject("Follower");
    o.transform().SetPosition({0, 0, -5});
    auto* agent = o.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(Build());
    Vector3 target{-3, 0, 5};
    for (int f = 0; f < 60 * 12; ++f) {
        if (target.x < 3)
            target.x += 0.02f;  // 1.2 m/s
        ASSERT_TRUE(agent->SetDestination(target));
        Frames(1);
    }
    EXPECT_LT(Vector3::Distance(o.transform().position(), {3, 0, 5}), 0.3f);
}

}  // namespace
}  // namespace nav_test
