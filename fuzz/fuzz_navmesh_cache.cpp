// Feeds arbitrary bytes to the navigation mesh cache loader. Whatever it accepts must load
// into Detour and answer a query without reading out of bounds. The expected hash is taken
// from the input's own header so the fuzzer gets past it to the checksum. (The structural
// tile checks alone do not make forged tile data safe for Detour; the checksum is what keeps
// damaged files out.)
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/nav/NavMeshCache.h"

namespace {

void LoadAndQuery(const platform::NavTileSet& tiles) {
    dtNavMeshParams params{};
    std::memcpy(params.orig, tiles.origin, sizeof params.orig);
    params.tileWidth = params.tileHeight = tiles.tileSize;
    params.maxTiles = static_cast<int>(tiles.tiles.size());
    params.maxPolys = 1 << 12;
    dtNavMesh* mesh = dtAllocNavMesh();
    if (dtStatusSucceed(mesh->init(&params))) {
        for (const std::vector<uint8_t>& tile : tiles.tiles) {
            auto* data =
                static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
            std::memcpy(data, tile.data(), tile.size());
            if (dtStatusFailed(mesh->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA,
                                             0, nullptr)))
                dtFree(data);
        }
        dtNavMeshQuery* query = dtAllocNavMeshQuery();
        if (dtStatusSucceed(query->init(mesh, 256))) {
            const float center[3] = {tiles.origin[0] + tiles.tileSize / 2, tiles.origin[1],
                                     tiles.origin[2] + tiles.tileSize / 2};
            const float ext[3] = {2, 4, 2};
            dtQueryFilter filter;
            dtPolyRef ref = 0;
            float nearest[3];
            query->findNearestPoly(center, ext, &filter, &ref, nearest);
        }
        dtFreeNavMeshQuery(query);
    }
    dtFreeNavMesh(mesh);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::vector<uint8_t> file(bytes, bytes + size);
    uint64_t hash = 0;
    if (size >= 20) {
        for (int i = 0; i < 8; ++i)
            hash |= static_cast<uint64_t>(bytes[12 + i]) << (8 * i);
    }
    platform::NavTileSet tiles;
    std::string error;
    if (platform::NavMeshCache::Decode(file, hash, tiles, error))
        LoadAndQuery(tiles);
    return 0;
}
