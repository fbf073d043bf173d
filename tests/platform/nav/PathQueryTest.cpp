/*
 * Runs path queries on a built navigation mesh, covering one route that must bend round a wall and
 * several queries that must fail. The wall is placed before Build so that the mesh takes it in.
 * Each query then reports through its return value, the corner list and the partial flag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavFixture.h"
#include "platform/nav/NavMesh.h"

namespace nav_test {
namespace {

using PathQueryTest = NavFixture;

float Length(const std::vector<Vector3>& corners) {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

TEST_F(PathQueryTest, APathGoesRoundAWallFromEndToEnd) {
    Box("Wall", {0, 1, 0}, {10, 2, 0.5f});
    ASSERT_TRUE(Build());
    std::vector<Vector3> corners;
    bool partial = true;
    ASSERT_TRUE(NavMesh::CalculatePath(engine, {0, 0, -4}, {0, 0, 4}, corners, partial));
    EXPECT_FALSE(partial);
    ASSERT_GE(corners.size(), 3u) << "a corner at an end of the wall";
    EXPECT_LT(Vector3::Distance(corners.front(), {0, 0, -4}), 0.5f);
    EXPECT_LT(Vector3::Distance(corners.back(), {0, 0, 4}), 0.5f);
    // The wall spans x from -5 to 5, so a corner beyond 4.5 on either side means the route went
    // past an end.
    bool round = false;
    for (const Vector3& c : corners)
        round |= std::abs(c.x) > 4.5f;
    EXPECT_TRUE(round);
    // By way of a wall end the route is at least 2 * sqrt(4^2 + 5^2), about 12.8 m.
    EXPECT_GT(Length(corners), 10.0f) << "longer than the 8 m straight through";
}

TEST_F(PathQueryTest, NoPathWithoutAMeshOrWithAnEndOffIt) {
    const struct {
        const char* what;
        Vector3 from, to;
    } cases[] = {
        {"the goal high above the floor", {0, 0, -4}, {0, 20, 4}},
        {"the start outside the floor", {40, 0, 40}, {0, 0, 4}},
    };
    ASSERT_TRUE(Build());
    for (const auto& c : cases) {
        // Both outputs start with stale values, so the checks below prove that a failed query
        // resets them.
        std::vector<Vector3> corners = {{1, 2, 3}};
        bool partial = true;
        EXPECT_FALSE(NavMesh::CalculatePath(engine, c.from, c.to, corners, partial)) << c.what;
        EXPECT_TRUE(corners.empty()) << c.what;
        EXPECT_FALSE(partial) << c.what;
    }
    Engine bare;
    bare.CreateEmptyScene("Bare");
    std::vector<Vector3> corners;
    bool partial = false;
    EXPECT_FALSE(NavMesh::CalculatePath(bare, {0, 0, 0}, {1, 0, 1}, corners, partial))
        << "no navigation world";
}

}  // namespace
}  // namespace nav_test
