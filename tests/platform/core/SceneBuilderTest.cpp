#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/data/DataSceneBuilder.h"

using namespace platform;

namespace {

// The engine loads scenes only through the scene builder it is given; without one every way
// in fails with one message naming the data, and nothing is built.
class SceneBuilderTest : public ::testing::Test {
protected:
    Engine engine{[] {
        EngineOptions o;
        o.assetDir = VANTAGE_TEST_DATA;
        return o;
    }()};
    std::vector<std::string> errors;

    void SetUp() override {
        engine.log().AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error)
                errors.emplace_back(text);
        });
        engine.SetBuildList({"Empty"});
    }
};

TEST_F(SceneBuilderTest, WithoutABuilderEveryLoadFailsWithOneMessage) {
    EXPECT_FALSE(
        engine.LoadSceneFromJson(R"({"name": "A", "objects": [{"name": "X"}]})", "a.json"));
    EXPECT_EQ(engine.Instantiate("Thing"), nullptr);
    ASSERT_TRUE(engine.LoadScene("Empty"));
    engine.Step(0);
    EXPECT_EQ(engine.quitRequested(), 1);  // no fallback scene: the program would end
    ASSERT_EQ(errors.size(), 3u);
    const char* labels[] = {"a.json", "templates/Thing.json", "scenes/Empty.json"};
    for (size_t i = 0; i < errors.size(); ++i) {
        EXPECT_NE(errors[i].find(labels[i]), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find("no scene builder"), std::string::npos) << errors[i];
    }
    EXPECT_EQ(engine.Find("X"), nullptr);
}

TEST_F(SceneBuilderTest, TheInstalledBuilderBuildsTheScene) {
    engine.SetSceneBuilder(std::make_unique<DataSceneBuilder>());
    EXPECT_TRUE(engine.LoadSceneFromJson(R"({"name": "A", "objects": [{"name": "X"}]})", "a.json"));
    EXPECT_NE(engine.Find("X"), nullptr);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
