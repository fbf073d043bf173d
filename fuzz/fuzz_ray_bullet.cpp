// Feeds arbitrary bytes to the loader as a ray bullet asset file; every bullet that loads is
// fired at walls of each surface material of the game, so its pellets, variance, range and
// surface table (decal templates and sounds named by the data) run too. Every input must end
// in a fired bullet or in one error message, never a crash, a leak or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/CompositionRoot.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetLibrary.h"
#include "weapons/ImpactTypes.h"
#include "weapons/RayBullet.h"

namespace {

constexpr const char* kRange = R"({"name": "Range", "objects": [
    {"name": "Concrete", "position": [-2, 1, 6], "components": [
        {"type": "BoxCollider", "size": [2, 2, 0.2], "sharedMaterial": "Concrete"}]},
    {"name": "Metal", "position": [0, 1, 6], "components": [
        {"type": "BoxCollider", "size": [2, 2, 0.2], "sharedMaterial": "Metal"}]},
    {"name": "Crate", "position": [2, 1, 6], "components": [
        {"type": "BoxCollider", "size": [2, 2, 0.2], "sharedMaterial": "Wood"},
        {"type": "Rigidbody", "mass": 2, "useGravity": false}]}]})";

platform::Engine& Range() {
    static std::unique_ptr<platform::Engine> engine = [] {
        platform::EngineOptions options;
        options.assetDir = VANTAGE_FUZZ_ASSET_DIR;
        auto e = std::make_unique<platform::Engine>(options);
        app::ComposeEngine(*e);
        e->LoadSceneFromJson(kRange, "fuzz-range.json");
        return e;
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Engine& engine = Range();
    // A library of its own for each input: a path once loaded would keep its first asset.
    platform::AssetLibrary assets(engine.types(), VANTAGE_FUZZ_ASSET_DIR, engine.log());
    RegisterImpactAssets(assets);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto bullet = assets.LoadText<Kestrune::RayBullet>("fuzz/input", text);
        Kestrune::RayShot shot;
        shot.origin = {0, 1, 0};
        shot.direction = {0, 0, 1};
        bullet->Fire(engine, shot);
        engine.Step(1.0 / 60);
    } catch (const platform::DataError&) {
        // The one message; nothing is kept.
    }
    return 0;
}
