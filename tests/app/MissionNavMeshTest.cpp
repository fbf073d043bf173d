#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "RunVantage.h"

namespace {

namespace fs = std::filesystem;

// The polygons of the last navigation mesh a direct-start Assault mission played by the built-in
// player built or loaded.
int MissionMeshPolygons(int level) {
    const fs::path data =
        fs::temp_directory_path() /
        ("vantage-navmesh-" + std::to_string(::getpid()) + "-" + std::to_string(level));
    fs::remove_all(data);
    const ProgramRun run =
        RunVantage({"--headless", "--mode", "Assault", "--level", std::to_string(level),
                    "--autoplay", "--frames", "30", "--events", "-", "--data-dir", data.string()},
                   {}, 120);
    fs::remove_all(data);
    EXPECT_EQ(run.status, 0) << run.err;
    int polygons = -1;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_discarded() && e.value("ev", "") == "navmesh")
            polygons = e.value("polygons", -1);
    }
    return polygons;
}

// The mesh is built when first asked for; the built-in player must not ask (for a path) before
// the mission's level has woken and built its place, or soldiers and player walk a mesh of the
// bare scene, through every wall. Three places, three different meshes; the bare scene's mesh
// would be the same for all.
TEST(MissionNavMeshTest, EachPlaceIsWalkedOnAMeshOfItsOwn) {
    const std::map<std::string, int> levels = {{"village", 1}, {"forest", 2}, {"factory", 13}};
    std::map<int, std::string> byPolygons;
    for (const auto& [place, level] : levels) {
        const int polygons = MissionMeshPolygons(level);
        ASSERT_GT(polygons, 0) << place;
        const auto [it, fresh] = byPolygons.emplace(polygons, place);
        EXPECT_TRUE(fresh) << place << " walks the mesh of " << it->second << " (" << polygons
                           << " polygons)";
    }
}

}  // namespace
