// Feeds arbitrary bytes to the scene loader as a scene file: every input must end in a built
// scene or in one error message, never a crash, a leak or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/CompositionRoot.h"
#include "platform/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::EngineOptions options;
    options.assetDir = VANTAGE_FUZZ_ASSET_DIR;
    platform::Engine engine(options);
    app::ComposeEngine(engine);
    engine.LoadSceneFromJson(std::string_view(reinterpret_cast<const char*>(data), size),
                             "fuzz.json");
    // A few frames run the woken objects' first steps on whatever was built.
    for (int i = 0; i < 3; ++i)
        engine.Step(1.0 / 60.0);
    return 0;
}
