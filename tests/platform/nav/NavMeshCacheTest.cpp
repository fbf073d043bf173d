#include <gtest/gtest.h>

#include <functional>

#include "platform/nav/NavMeshCache.h"

namespace {

using platform::NavMeshCache;

struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
};

TEST(NavMeshCacheTest, EveryKindOfDamageIsRefusedWithAReason) {
    const std::vector<uint8_t> payload(64, 7);
    const std::vector<uint8_t> good = NavMeshCache::Encode(42, payload.data(), payload.size());
    const Damage cases[] = {
        {"empty", [](auto& f) { f.clear(); }},
        {"short header", [](auto& f) { f.resize(10); }},
        {"magic", [](auto& f) { f[0] = 'X'; }},
        {"version", [](auto& f) { f[8] = 99; }},
        {"hash", [](auto& f) { f[12] ^= 1; }},
        {"truncated", [](auto& f) { f.pop_back(); }},
        {"flipped data", [](auto& f) { f[40] ^= 0x10; }},
    };
    for (const Damage& d : cases) {
        std::vector<uint8_t> file = good;
        d.apply(file);
        std::vector<uint8_t> data;
        std::string error;
        EXPECT_FALSE(NavMeshCache::Decode(file, 42, data, error)) << d.what;
        EXPECT_FALSE(error.empty()) << d.what;
    }
    // Intact framing around bytes that are not Detour data is refused too.
    std::vector<uint8_t> data;
    std::string error;
    EXPECT_FALSE(NavMeshCache::Decode(good, 42, data, error));
    EXPECT_NE(error.find("tile data"), std::string::npos) << error;
}

}  // namespace
