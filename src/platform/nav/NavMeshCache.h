#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A navigation mesh as square Detour tiles on a grid: tile (x, y) covers x from
// origin[0] + x * tileSize and z from origin[2] + y * tileSize, tileSize wide. Each tile's data
// carries its own x and y in its header. Tiles with nothing walkable are left out.
struct NavTileSet {
    float origin[3] = {0, 0, 0};
    float tileSize = 0;  // metres
    std::vector<std::vector<uint8_t>> tiles;
};

// The navigation mesh cache file: a header then the tile set.
//   "VNAVMESH" (8 bytes) | version u32 | input hash u64 | data size u32 | data checksum u64 | data
//   data: origin f32 x3 | tileSize f32 | tile count u32 | per tile: size u32, Detour tile data
// All numbers little-endian.
class NavMeshCache {
public:
    // 2: tiled meshes (1 held a single tile and is rebuilt).
    static constexpr uint32_t kVersion = 2;
    // Most tiles a file may hold (a 2048-cell-square level in 32 m tiles has 169).
    static constexpr uint32_t kMaxTiles = 4096;

    static std::vector<uint8_t> Encode(uint64_t hash, const NavTileSet& tiles);
    // Checks every part of a cache file - header, sizes, hash, checksum, and that each tile's
    // data is laid out as its own header says with every index in range - so that Detour can
    // load it safely. On success `tiles` holds the tile set; else `error` says what is wrong.
    static bool Decode(const std::vector<uint8_t>& file, uint64_t expectedHash, NavTileSet& tiles,
                       std::string& error);
    // Checks Detour tile data alone (the last part of Decode, for each tile).
    static bool CheckTileData(const std::vector<uint8_t>& data, std::string& error);

    // FNV-1a, 64 bits.
    static uint64_t Hash(const void* bytes, size_t size, uint64_t seed = 14695981039346656037ull);
};

}  // namespace platform
