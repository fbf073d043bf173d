// Feeds arbitrary bytes to the data-asset loader as an asset file: every input must end in a
// kept asset or in one error message, never a crash, a leak or undefined behaviour. The asset
// types below stand for the game's (numbers, texts, enumerations, lists, records and
// references to other assets, the input itself included).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/AssetRef.h"

namespace {

enum class Fire { Single, Auto };

struct Band {
    float from = 0;
    int32_t damage = 0;
    static void Describe(platform::RecordFields<Band>& f) {
        f.Field("from", &Band::from).Field("damage", &Band::damage);
    }
};

struct Bullet : platform::DataAsset {
    float speed = 0;
    std::vector<Band> bands;
    static void Describe(platform::RecordFields<Bullet>& f) {
        f.Field("speed", &Bullet::speed).Field("bands", &Bullet::bands);
    }
};

struct Gun : platform::DataAsset {
    std::string title;
    int32_t magazine = 0;
    bool automatic = false;
    Fire fire = Fire::Single;
    platform::Vector3 offset;
    platform::Color tint;
    platform::AnimationCurve recoil;
    platform::AssetRef<Bullet> bullet;
    platform::AssetRef<Gun> upgrade;
    static void Describe(platform::RecordFields<Gun>& f) {
        f.Field("title", &Gun::title)
            .Field("magazine", &Gun::magazine)
            .Field("automatic", &Gun::automatic)
            .Field("fire", &Gun::fire)
            .Field("offset", &Gun::offset)
            .Field("tint", &Gun::tint)
            .Field("recoil", &Gun::recoil)
            .Field("bullet", &Gun::bullet)
            .Field("upgrade", &Gun::upgrade);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::EnumTable<Fire>::Set({{"Single", Fire::Single}, {"Auto", Fire::Auto}});
    platform::TypeRegistry types;
    platform::Log log;
    platform::AssetLibrary assets(types, VANTAGE_FUZZ_ASSET_DIR, log);
    assets.Register<Gun>("Gun");
    assets.Register<Bullet>("Bullet");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        // "fuzz/input" as a reference inside the input is a loop; other paths are files.
        assets.LoadText<Gun>("fuzz/input", text);
    } catch (const platform::DataError&) {
        // The one message; nothing is kept.
    }
    return 0;
}
