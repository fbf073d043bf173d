#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "RunVantage.h"

namespace {

namespace fs = std::filesystem;

// The event log with what depends on the machine's clock taken out: the navmesh build's "ms"
// (wall-clock milliseconds). "t", "u" and "frame" count the fixed headless frame step.
std::vector<nlohmann::json> Replayable(const std::string& log) {
    std::vector<nlohmann::json> events;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded())
            continue;
        e.erase("ms");
        events.push_back(std::move(e));
    }
    return events;
}

// Events of a kind; of a team's soldiers, or with `team` "" those of no team (the player's).
int Count(const std::vector<nlohmann::json>& events, const std::string& ev,
          const std::string& team = "") {
    int n = 0;
    for (const auto& e : events)
        n += e.value("ev", "") == ev && e.value("team", "") == team;
    return n;
}

class AutoplayRunTest : public ::testing::Test {
protected:
    ProgramRun Play(const std::vector<std::string>& mission, const std::string& seed) {
        const fs::path data = fs::temp_directory_path() /
                              ("vantage-autoplay-" + std::to_string(::getpid()) + "-" + seed);
        fs::remove_all(data);
        std::vector<std::string> args = {"--headless", "--autoplay", "--seed",     seed,
                                         "--events",   "-",          "--data-dir", data.string(),
                                         "--seconds",  "900"};
        args.insert(args.end(), mission.begin(), mission.end());
        ProgramRun run = RunVantage(args, {}, 300);
        fs::remove_all(data);
        return run;
    }
};

// A whole team match to its end, twice on one seed: the same match event for event.
TEST_F(AutoplayRunTest, ATeamMatchPlaysToItsEndAndASeedReplaysIt) {
    const ProgramRun first = Play({"--mode", "TDM"}, "7");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<nlohmann::json> events = Replayable(first.out);
    ASSERT_FALSE(events.empty());
    const nlohmann::json& end = events.back();
    ASSERT_EQ(end.value("ev", ""), "autoplay_end") << end.dump();
    // The end: a side with 25 points, or the time-out (420 s) with the match lost.
    const int redDeaths = Count(events, "death", "RedTeamAI");
    const bool timedOut = Count(events, "timeout") > 0;
    EXPECT_TRUE(redDeaths >= 25 ||
                Count(events, "death", "BlueTeamAI") + Count(events, "death", "") >= 25 ||
                timedOut);
    EXPECT_NE(first.out.find("autoplay: TDM level 1: "), std::string::npos);
    EXPECT_GT(Count(events, "shot"), 0);

    const ProgramRun second = Play({"--mode", "TDM"}, "7");
    ASSERT_EQ(second.status, 0) << second.err;
    const std::vector<nlohmann::json> again = Replayable(second.out);
    ASSERT_EQ(again.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i)
        ASSERT_EQ(again[i], events[i]) << "event " << i << " differs";
}

// The first Assault mission, in the training yard, with the default skill: every soldier of
// the yard falls inside the level's time, and the run ends at the result screen.
TEST_F(AutoplayRunTest, TheFirstAssaultMissionsSoldiersAllFallInsideTheLevelTime) {
    const ProgramRun run = Play({"--mode", "Assault", "--level", "1"}, "1");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> events = Replayable(run.out);
    double levelTime = 0, lastDeath = 0;
    int soldiers = 0;
    for (const auto& e : events) {
        if (e.value("ev", "") == "mission")
            levelTime = e.value("time", 0.0);
        if (e.value("ev", "") == "spawn" && e.value("team", "") == "RedTeamAI")
            ++soldiers;
        if (e.value("ev", "") == "death" && e.value("team", "") == "RedTeamAI")
            lastDeath = e.value("t", 0.0);
    }
    ASSERT_GT(soldiers, 0);
    EXPECT_EQ(Count(events, "death", "RedTeamAI"), soldiers);
    EXPECT_LT(lastDeath, levelTime);
    EXPECT_EQ(Count(events, "death"), 0) << "the player survives";
    EXPECT_EQ(events.back().value("ev", ""), "autoplay_end");
}

// Level 19 (the factory) on seed 2: the player once went round and round between the foot of
// the catwalk's stair, on its way to a soldier up there, and a far one glimpsed through the hall,
// each turning it from the other, until the time ran out.
TEST_F(AutoplayRunTest, AFarSoldierGlimpsedDoesNotTurnThePlayerFromTheOneItWalksTo) {
    const ProgramRun run = Play({"--mode", "Assault", "--level", "19"}, "2");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> events = Replayable(run.out);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(Count(events, "timeout"), 0);
    EXPECT_TRUE(events.back().value("won", false)) << events.back().dump();
}

// Level 21 (the factory) on seed 1: turning toward its way with a weak push of the stick, the
// player walked into a wall at full speed (the controller has one walk speed), and its stuck
// check counted only a strong push as walking, so it stood there until the time ran out.
TEST_F(AutoplayRunTest, AWeakPushIntoAWallCountsAsWalkingForTheStuckCheck) {
    const ProgramRun run = Play({"--mode", "Assault", "--level", "21"}, "1");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<nlohmann::json> events = Replayable(run.out);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(Count(events, "timeout"), 0);
    EXPECT_TRUE(events.back().value("won", false)) << events.back().dump();
}

}  // namespace
