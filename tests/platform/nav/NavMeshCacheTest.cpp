/*
 * Checks that NavMeshCache::Decode refuses bytes it cannot use and gives a reason. Each case
 * starts from Encode's own output, so a file differs from a well-formed one just in the way its
 * case names. No engine or scene is needed: everything happens in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/nav/NavMeshCache.h"

namespace {

using platform::NavMeshCache;
using platform::NavTileSet;

struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
};

TEST(NavMeshCacheTest, EveryKindOfDamageIsRefusedWithAReason) {
    NavTileSet payload;
    payload.tileSize = 48;
    // One tile of 64 equal bytes: enough to be framed and checked, but not a real tile.
    payload.tiles = {std::vector<uint8_t>(64, 7)};
    const std::vector<uint8_t> good = NavMeshCache::Encode(42, payload);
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
        // A fresh copy each time, so that damage from one case does not carry into the next.
        std::vector<uint8_t> file = good;
        d.apply(file);
        NavTileSet data;
        std::string error;
        EXPECT_FALSE(NavMeshCache::Decode(file, 42, data, error)) << d.what;
        EXPECT_FALSE(error.empty()) << d.what;
    }
    // Intact framing around bytes that are not Detour data is refused too.
    NavTileSet data;
    // The message must blame tile 0, which shows that the header and framing were accepted first.
    std::string error;
    EXPECT_FALSE(NavMeshCache::Decode(good, 42, data, error));
    EXPECT_NE(error.find("tile 0: tile data"), std::string::npos) << error;
}

// A whole file (checksum right) whose tile grid is impossible is refused before any tile is
// read.
TEST(NavMeshCacheTest, ATileSetWithAnImpossibleGridIsRefused) {
    struct Grid {
        const char* what;
        float tileSize;
        float originX;
        size_t tiles;
    };
    // Each row has one wrong value; the rest are kept usable, so the refusal can come from that
    // value alone. The last row is one tile over the limit.
    const Grid cases[] = {
        {"no tiles", 48, 0, 0},
        {"zero tile size", 0, 0, 1},
        {"tile size not a number", std::nanf(""), 0, 1},
        {"origin not a number", 48, std::numeric_limits<float>::infinity(), 1},
        {"too many tiles", 48, 0, NavMeshCache::kMaxTiles + 1},
    };
    for (const Grid& g : cases) {
        NavTileSet set;
        set.tileSize = g.tileSize;
        set.origin[0] = g.originX;
        set.tiles.assign(g.tiles, std::vector<uint8_t>(4, 0));
        NavTileSet out;
        std::string error;
        // Encoded and decoded with the same hash, 7, so a mismatch there cannot be what refuses
        // the file.
        EXPECT_FALSE(NavMeshCache::Decode(NavMeshCache::Encode(7, set), 7, out, error)) << g.what;
        EXPECT_NE(error.find("grid out of range"), std::string::npos) << g.what << ": " << error;
    }
}

}  // namespace
