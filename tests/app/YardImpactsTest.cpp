// The training yard played through the program: the debug trigger on the player's camera fires
// the rifle bullet, once at the barrel cluster and then across the target panels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "RunVantage.h"

namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> EventsOf(const std::string& jsonLines, const std::string& kind) {
    std::vector<nlohmann::json> events;
    std::istringstream in(jsonLines);
    for (std::string line; std::getline(in, line);) {
        auto e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_discarded() && e.value("ev", "") == kind)
            events.push_back(e);
    }
    return events;
}

TEST(YardImpactsTest, OneShotChainsTheBarrelsAndASweepMarksEachPanel) {
    const fs::path dir = fs::temp_directory_path() / ("vantage-yard-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "shoot.jsonl";
    // Auto-fire off as soon as the mission shows (it would shoot at the guards in sight and
    // its kick move the aim). Look down a little at the middle barrel and fire once; then turn
    // left towards the panels, walk up and sweep across them firing.
    std::ofstream(script) << R"({"frame":17,"click":"Canvas/GamePlay/AutoFireButton"}
{"frame":60,"axis":"Mouse Y","value":-0.5}
{"frame":65,"axis":"Mouse Y","value":0}
{"frame":90,"key":290,"down":true}
{"frame":93,"key":290,"down":false}
{"frame":100,"axis":"Mouse Y","value":0.5}
{"frame":105,"axis":"Mouse Y","value":0}
{"frame":120,"axis":"Mouse X","value":-1}
{"frame":146,"axis":"Mouse X","value":0}
{"frame":150,"key":119,"down":true}
{"frame":204,"key":119,"down":false}
{"frame":230,"key":290,"down":true}
{"frame":230,"axis":"Mouse X","value":0.25}
{"frame":380,"key":290,"down":false}
{"frame":380,"axis":"Mouse X","value":0}
)";
    ProgramRun run =
        RunVantage({"--headless", "--mode", "Sniper", "--level", "1", "--frames", "400", "--input",
                    script.string(), "--data-dir", (dir / "data").string(), "--events", "-"});
    fs::remove_all(dir);
    ASSERT_EQ(run.status, 0) << run.err;
    std::set<std::string> exploded;
    for (const auto& e : EventsOf(run.out, "explosion"))
        exploded.insert(e["object"].get<std::string>());
    EXPECT_EQ(exploded, (std::set<std::string>{"Barrel1", "Barrel2", "Barrel3"}));
    std::set<std::string> surfaces;
    for (const auto& e : EventsOf(run.out, "impact")) {
        if (e["object"].get<std::string>().starts_with("Target"))
            surfaces.insert(e["surface"].get<std::string>());
    }
    EXPECT_EQ(surfaces, (std::set<std::string>{"Concrete", "Metal", "Wood"})) << run.out.size();
    EXPECT_EQ(run.err.find("error"), std::string::npos) << run.err;
}

}  // namespace
