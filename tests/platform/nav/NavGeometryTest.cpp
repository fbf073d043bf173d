// Geometry the navigation mesh cannot use: each bad piece is left out with one message that
// names it, and the rest still makes a mesh.

#include <cmath>
#include <limits>

#include "NavFixture.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSettings.h"

namespace nav_test {
namespace {

class NavGeometryTest : public NavFixture {
public:
    // Whether some warning or error names `what`.
    bool Named(const std::string& what) const {
        for (const std::string& w : warnings) {
            if (w.find(what) != std::string::npos)
                return true;
        }
        return false;
    }
};

struct BadPiece {
    const char* what;
    Vector3 position;
    Vector3 scale;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The last four would stand on the floor near (2, 2) or at the origin, well clear of the point
// (-5, -5) where the test looks for mesh.
const BadPiece kBadPieces[] = {
    {"far away", {1e7f, 0, 1e7f}, {1, 1, 1}},
    {"far below", {0, -1e9f, 0}, {1, 1, 1}},
    {"zero scale", {2, 0.5f, 2}, {0, 0, 0}},
    {"zero scale on one axis", {2, 0.5f, 2}, {1, 0, 1}},
    {"position not a number", {kNaN, 0, 0}, {1, 1, 1}},
    {"infinite scale", {2, 0.5f, 2}, {1, std::numeric_limits<float>::infinity(), 1}},
};

TEST_F(NavGeometryTest, BadPieceIsLeftOutByNameAndTheRestBuilds) {
    for (const BadPiece& bad : kBadPieces) {
        // Without this, a message about the last case's 'Bad' would satisfy this case.
        warnings.clear();
        GameObject& o = Box("Bad", bad.position, {1, 1, 1});
        // The box is made with a sound size first; the bad scale comes in through the transform
        // alone.
        o.transform().SetLocalScale(bad.scale);
        ASSERT_TRUE(Build()) << bad.what;
        EXPECT_TRUE(Named("'Bad'")) << bad.what;
        NavMeshHit hit;
        // The build succeeding is not enough: the floor itself must still be in the mesh.
        EXPECT_TRUE(NavMesh::SamplePosition(engine, {-5, 0, -5}, hit, 1)) << bad.what;
        // Gone at once, so that the next build sees only its own bad piece.
        engine.DestroyImmediate(&o);
    }
}

TEST_F(NavGeometryTest, NothingUsableGivesNoMeshAndSaysWhy) {
    // The fixture's floor would make a mesh by itself, so it goes first.
    engine.DestroyImmediate(engine.Find("Floor"));
    Box("Far", {1e7f, 0, 1e7f}, {10, 1, 10});
    EXPECT_FALSE(Build());
    EXPECT_FALSE(nav.hasMesh());
    EXPECT_TRUE(Named("'Far'"));
    EXPECT_TRUE(Named("no static colliders")) << "the build says there is nothing to build on";
}

TEST_F(NavGeometryTest, AreaTooLargeForTheCellSizeGivesNoMeshAndNamesTheLimit) {
    engine.DestroyImmediate(engine.Find("Floor"));
    Box("Plain", {0, -0.5f, 0}, {5000, 1, 5000});  // 25,000 cells a side at 0.2 m
    EXPECT_FALSE(Build());
    EXPECT_FALSE(nav.hasMesh());
    // The message has to name the setting a user can change, not only the box.
    EXPECT_TRUE(Named("cellSize"));
}

// The field is a pointer to member, so one loop can set a different setting in each case.
struct BadSetting {
    const char* name;
    float NavMeshSettings::*field;
    float value;
};

TEST_F(NavGeometryTest, SettingOutOfItsLimitsFallsBackToTheDefaultByName) {
    const BadSetting cases[] = {
        {"cellSize", &NavMeshSettings::cellSize, kNaN},
        {"cellSize", &NavMeshSettings::cellSize, -1},
        {"cellHeight", &NavMeshSettings::cellHeight, 0},
        {"agentHeight", &NavMeshSettings::agentHeight, kNaN},
        {"agentRadius", &NavMeshSettings::agentRadius, std::numeric_limits<float>::infinity()},
        {"agentSlope", &NavMeshSettings::agentSlope, 200},
    };
    for (const BadSetting& bad : cases) {
        warnings.clear();
        GameObject& o = engine.CreateObject("Settings");
        // Reads as (component->*field) = value: the bad value goes straight into the chosen field,
        // and Build is the first to judge it.
        o.AddComponent<NavMeshSettings>()->*bad.field = bad.value;
        ASSERT_TRUE(Build()) << bad.name << " " << bad.value;
        EXPECT_TRUE(Named(bad.name)) << bad.name << " " << bad.value;
        // Removed so that each build finds one settings component, with one bad value in it.
        engine.DestroyImmediate(&o);
    }
}

}  // namespace
}  // namespace nav_test
