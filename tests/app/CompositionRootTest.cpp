#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/CompositionRoot.h"
#include "platform/core/Engine.h"

namespace {

namespace fs = std::filesystem;

// Every scene the game ships loads on the engine the program, the tests and the fuzz targets
// compose: each component type and enumeration value its data names is registered.
TEST(CompositionRoot, EveryShippedSceneLoadsWithoutAnError) {
    int scenes = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VANTAGE_ASSET_DIR) / "scenes")) {
        if (entry.path().extension() != ".json")
            continue;
        const std::string label = "scenes/" + entry.path().filename().string();
        SCOPED_TRACE(label);
        platform::EngineOptions options;
        options.assetDir = VANTAGE_ASSET_DIR;
        platform::Engine engine(options);
        app::ComposeEngine(engine);
        std::string errors;
        engine.log().AddSink([&](platform::LogLevel level, std::string_view text) {
            if (level == platform::LogLevel::Error)
                errors += std::string(text) + "\n";
        });
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(engine.LoadSceneFromJson(text.str(), label)) << errors;
        EXPECT_EQ(errors, "");
        ++scenes;
    }
    EXPECT_GE(scenes, 5);
}

// Every type scene data can name is registered after its base, in the program's own order.
TEST(CompositionRoot, EveryTypeIsRegisteredAfterItsBase) {
    platform::Engine engine;
    app::ComposeEngine(engine);
    std::string faults;
    for (const std::string& fault : engine.types().Faults())
        faults += fault + "\n";
    EXPECT_EQ(faults, "");
}

}  // namespace
