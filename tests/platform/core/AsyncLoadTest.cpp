#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/data/DataSceneBuilder.h"

using namespace platform;

namespace {

struct LoadCase {
    const char* what;
    double budget;        // seconds of wall time a frame
    int objectsPerFrame;  // 0: work to the budget
    size_t frames;        // frames until the scene replaces the old one
};

// Frames an asynchronous load of the 12-root test scene takes, with the progress seen after
// each frame.
std::vector<float> LoadBig(const LoadCase& c) {
    EngineOptions o;
    o.assetDir = VANTAGE_TEST_DATA;
    o.asyncLoadBudget = c.budget;
    o.asyncObjectsPerFrame = c.objectsPerFrame;
    Engine engine(o);
    engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
    engine.SetBuildList({"Big"});
    auto op = engine.LoadSceneAsync("Big");
    std::vector<float> seen;
    for (int i = 0; i < 40 && !op->isDone(); ++i) {
        engine.Step(1.0 / 60);
        seen.push_back(op->progress());
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(engine.Find("Root12"), nullptr);
    return seen;
}

TEST(AsyncLoadTest, ALoadWorksToItsTimeBudgetOrAFixedCountAndShowsRealProgress) {
    const std::vector<LoadCase> cases = {
        // The first frame reads and parses the file; building starts on the next.
        {"a budget that holds the whole scene: read, then built in one frame", 10.0, 0, 2},
        {"a budget too small for anything still builds one root a frame", 1e-9, 0, 13},
        {"a fixed count, for runs that must replay the same", 10.0, 4, 4},
        {"a count of one", 10.0, 1, 13},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> seen = LoadBig(c);
        EXPECT_EQ(seen.size(), c.frames);
        for (size_t i = 1; i < seen.size(); ++i)
            EXPECT_GT(seen[i], seen[i - 1]) << "progress moves every frame";
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), 1);
    }
}

}  // namespace
