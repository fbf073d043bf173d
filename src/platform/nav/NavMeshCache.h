#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The navigation mesh cache file: a header then Detour tile data.
//   "VNAVMESH" (8 bytes) | version u32 | input hash u64 | data size u32 | data checksum u64 | data
// All numbers little-endian.
class NavMeshCache {
public:
    static constexpr uint32_t kVersion = 1;

    static std::vector<uint8_t> Encode(uint64_t hash, const uint8_t* data, size_t size);
    // Checks every part of a cache file - header, sizes, hash, checksum, and that the tile data
    // is laid out as its own header says with every index in range - so that Detour can load
    // it safely. On success `data` holds the tile data; else `error` says what is wrong.
    static bool Decode(const std::vector<uint8_t>& file, uint64_t expectedHash,
                       std::vector<uint8_t>& data, std::string& error);
    // Checks Detour tile data alone (the last part of Decode).
    static bool CheckTileData(const std::vector<uint8_t>& data, std::string& error);

    // FNV-1a, 64 bits.
    static uint64_t Hash(const void* bytes, size_t size, uint64_t seed = 14695981039346656037ull);
};

}  // namespace platform
