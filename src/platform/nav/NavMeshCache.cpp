/*
 * Turns a set of Detour tiles into one checksummed byte buffer and back, refusing input that does
 * not fit together. Encode lays out the data part first, because the header in front of it carries
 * its size and checksum. Decode tests the header field by field, then the checksum, and hands the
 * data to DecodeTiles, which cuts it into tiles and passes each one through CheckTileData. No
 * state is kept between calls, and the caller's tile set is written only after the whole file has
 * passed.
 */
#include "platform/nav/NavMeshCache.h"

#include <DetourNavMesh.h>

#include <bit>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Eight characters with no terminating zero, so it is compared with memcmp over 8 bytes and not as
// a string.
constexpr char kMagic[8] = {'V', 'N', 'A', 'V', 'M', 'E', 'S', 'H'};
// Magic, version, input hash, data size and data checksum: 32 bytes. Encode and Decode must both
// follow this order.
constexpr size_t kHeaderSize = 8 + 4 + 8 + 4 + 8;

// Appends the lowest byte first whatever the host's byte order: the u32 0x01020304 is stored as 04
// 03 02 01.
template <class T>
void Put(std::vector<uint8_t>& out, T v) {
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
}

// The reverse of Put. The caller must have checked that sizeof(T) bytes are there to read.
template <class T>
T Get(const uint8_t* p) {
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return static_cast<T>(v);
}

// Rounds up to a multiple of 4, as Detour does for each section of a tile: 5 becomes 8, and 8
// stays 8.
size_t Align4(size_t x) {
    return (x + 3) & ~size_t{3};
}

// n counts single floats, so a point is 3 and a pair of end points is 6.
bool Finite(const float* v, int n) {
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(v[i]))
            return false;
    }
    return true;
}

// The tile set after the file header: its grid, then each tile's data checked on its own.
bool DecodeTiles(const uint8_t* p, size_t size, NavTileSet& out, std::string& error) {
    // The grid takes 20 bytes: three origin floats, the tile size and the tile count, 4 bytes
    // each.
    if (size < 20) {
        error = "tile set shorter than its grid";
        return false;
    }
    // Filled as a local and moved out at the end, so a refused set leaves `out` as it was.
    NavTileSet set;
    for (int k = 0; k < 3; ++k)
        set.origin[k] = std::bit_cast<float>(Get<uint32_t>(p + 4 * k));
    set.tileSize = std::bit_cast<float>(Get<uint32_t>(p + 12));
    const auto count = Get<uint32_t>(p + 16);
    // A set with no tiles is refused too, as Load could make no mesh of it.
    if (!Finite(set.origin, 3) || !std::isfinite(set.tileSize) || !(set.tileSize > 0) ||
        count == 0 || count > NavMeshCache::kMaxTiles) {
        error = "tile set grid out of range";
        return false;
    }
    size_t at = 20;
    for (uint32_t i = 0; i < count; ++i) {
        // Both length tests subtract from size instead of adding to `at`. As `at` never passes
        // size, the difference cannot wrap, while a large n added to `at` could where size_t has
        // 32 bits.
        if (size - at < 4) {
            error = "tile " + std::to_string(i) + " is cut short";
            return false;
        }
        const auto n = Get<uint32_t>(p + at);
        at += 4;
        if (size - at < n) {
            error = "tile " + std::to_string(i) + " is cut short";
            return false;
        }
        std::vector<uint8_t> tile(p + at, p + at + n);
        at += n;
        if (!NavMeshCache::CheckTileData(tile, error)) {
            error = "tile " + std::to_string(i) + ": " + error;
            return false;
        }
        set.tiles.push_back(std::move(tile));
    }
    // The tiles must use up the data exactly. One tile of 100 bytes ends at 20 + 4 + 100 = 124, so
    // size must be 124.
    if (at != size) {
        error = "tile set has " + std::to_string(size - at) + " bytes past its last tile";
        return false;
    }
    out = std::move(set);
    return true;
}

}  // namespace

// The result for one buffer can be the seed for the next, which gives the same value as hashing
// both joined together. Size 0 returns the seed.
uint64_t NavMeshCache::Hash(const void* bytes, size_t size, uint64_t seed) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    uint64_t h = seed;
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Checks nothing itself; Decode refuses a set with no tiles or more than kMaxTiles. One tile of
// 100 bytes gives 124 bytes of data and a file of 156.
std::vector<uint8_t> NavMeshCache::Encode(uint64_t hash, const NavTileSet& tiles) {
    std::vector<uint8_t> data;
    for (float v : {tiles.origin[0], tiles.origin[1], tiles.origin[2], tiles.tileSize})
        Put<uint32_t>(data, std::bit_cast<uint32_t>(v));
    Put<uint32_t>(data, static_cast<uint32_t>(tiles.tiles.size()));
    for (const std::vector<uint8_t>& t : tiles.tiles) {
        Put<uint32_t>(data, static_cast<uint32_t>(t.size()));
        data.insert(data.end(), t.begin(), t.end());
    }
    std::vector<uint8_t> out(kMagic, kMagic + 8);
    Put<uint32_t>(out, kVersion);
    Put<uint64_t>(out, hash);
    Put<uint32_t>(out, static_cast<uint32_t>(data.size()));
    Put<uint64_t>(out, Hash(data.data(), data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Each false return sets `error`; Build relies on that, taking an empty error to mean that Decode
// passed and Load failed.
bool NavMeshCache::Decode(const std::vector<uint8_t>& file, uint64_t expectedHash,
                          NavTileSet& tiles, std::string& error) {
    if (file.size() < kHeaderSize) {
        error = "file is " + std::to_string(file.size()) + " bytes, shorter than its header";
        return false;
    }
    if (std::memcmp(file.data(), kMagic, 8) != 0) {
        error = "not a navigation mesh cache (bad magic)";
        return false;
    }
    // Past the magic the fields start at 0, 4, 12 and 16, the sums of the sizes before them.
    const uint8_t* p = file.data() + 8;
    const auto version = Get<uint32_t>(p);
    const auto hash = Get<uint64_t>(p + 4);
    const auto size = Get<uint32_t>(p + 12);
    const auto checksum = Get<uint64_t>(p + 16);
    // Tested before the rest, since another version may lay out its data differently.
    if (version != kVersion) {
        error = "version " + std::to_string(version) + ", expected " + std::to_string(kVersion);
        return false;
    }
    if (hash != expectedHash) {
        error = "made for other geometry (hash mismatch)";
        return false;
    }
    // The first test made sure the file holds a header, so this subtraction cannot wrap.
    if (file.size() - kHeaderSize != size) {
        error = "data is " + std::to_string(file.size() - kHeaderSize) + " bytes, header says " +
                std::to_string(size);
        return false;
    }
    if (Hash(file.data() + kHeaderSize, size) != checksum) {
        error = "data checksum mismatch";
        return false;
    }
    // A matching checksum shows only that the bytes are the ones that were hashed, so the counts
    // and indices inside are still checked.
    return DecodeTiles(file.data() + kHeaderSize, size, tiles, error);
}

// Works from the outside in: header, counts, total size, then each element. Each step keeps the
// reads of the next inside the buffer, so the order matters.
bool NavMeshCache::CheckTileData(const std::vector<uint8_t>& data, std::string& error) {
    if (data.size() < sizeof(dtMeshHeader)) {
        error = "tile data shorter than its header";
        return false;
    }
    // Copy out: the buffer need not be aligned for the structures.
    dtMeshHeader h;
    std::memcpy(&h, data.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
        error = "tile data has a bad magic or version";
        return false;
    }
    const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // The ceiling of 4194304 also keeps later int arithmetic in range: 3 * vertCount is at most
    // 12582912.
    for (int c : counts) {
        if (c < 0 || c > (1 << 22)) {
            error = "tile data has an impossible count";
            return false;
        }
    }
    // Ground polygons come first and off-mesh links after them, from offMeshBase on. With
    // polyCount 10 and offMeshBase 8 there must be 8 detail meshes and 2 connections. Height is
    // not compared, so a flat tile passes.
    if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || h.bmin[0] >= h.bmax[0] ||
        h.bmin[2] >= h.bmax[2] || !std::isfinite(h.bvQuantFactor) || h.offMeshBase < 0 ||
        h.offMeshBase > h.polyCount || h.detailMeshCount != h.offMeshBase ||
        h.polyCount - h.offMeshBase != h.offMeshConCount) {
        error = "tile data header out of range";
        return false;
    }
    // The sections follow one another in this order, each padded to 4 bytes. Every offset below is
    // a sum of these sizes, so they must match Detour's own layout.
    const size_t hs = Align4(sizeof(dtMeshHeader));
    const size_t vs = Align4(sizeof(float) * 3 * h.vertCount);
    const size_t ps = Align4(sizeof(dtPoly) * h.polyCount);
    const size_t ls = Align4(sizeof(dtLink) * h.maxLinkCount);
    const size_t dms = Align4(sizeof(dtPolyDetail) * h.detailMeshCount);
    const size_t dvs = Align4(sizeof(float) * 3 * h.detailVertCount);
    const size_t dts = Align4(4 * h.detailTriCount);
    const size_t bvs = Align4(sizeof(dtBVNode) * h.bvNodeCount);
    const size_t os = Align4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
    if (hs + vs + ps + ls + dms + dvs + dts + bvs + os != data.size()) {
        error = "tile data size does not match its header";
        return false;
    }
    const uint8_t* base = data.data();
    std::vector<float> verts(3 * h.vertCount);
    if (!verts.empty())
        std::memcpy(verts.data(), base + hs, sizeof(float) * verts.size());
    if (!Finite(verts.data(), static_cast<int>(verts.size()))) {
        error = "tile data has a vertex that is not a number";
        return false;
    }
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly poly;
        std::memcpy(&poly, base + hs + vs + i * sizeof(dtPoly), sizeof poly);
        const bool link = poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        if (link != (i >= h.offMeshBase)) {
            error = "polygon " + std::to_string(i) + " is of the wrong kind for its place";
            return false;
        }
        // An off-mesh link has two end points, while a ground polygon needs at least a triangle.
        if (poly.vertCount < 2 || poly.vertCount > DT_VERTS_PER_POLYGON ||
            (!link && poly.vertCount < 3)) {
            error = "polygon " + std::to_string(i) + " has a bad vertex count";
            return false;
        }
        for (int k = 0; k < poly.vertCount; ++k) {
            // Detour stores an inner neighbour as its index plus one and 0 for none, so a value
            // equal to polyCount is still valid: with 10 polygons, 10 means polygon 9. Values with
            // DT_EXT_LINK set mark a tile border and are no index.
            const unsigned nei = poly.neis[k];
            if (poly.verts[k] >= h.vertCount ||
                (!(nei & DT_EXT_LINK) && nei > static_cast<unsigned>(h.polyCount))) {
                error = "polygon " + std::to_string(i) + " refers past the tile";
                return false;
            }
        }
        // Off-mesh links have no detail mesh. The sums below use 64 bits because a large 32-bit
        // base plus its count could wrap to a small number.
        if (i < h.detailMeshCount) {
            dtPolyDetail d;
            std::memcpy(&d, base + hs + vs + ps + ls + i * sizeof(dtPolyDetail), sizeof d);
            // Detour's closest-point search needs at least one triangle per polygon.
            if (d.triCount == 0 || int64_t{d.vertBase} + d.vertCount > h.detailVertCount ||
                int64_t{d.triBase} + d.triCount > h.detailTriCount) {
                error = "detail mesh " + std::to_string(i) + " refers past the tile";
                return false;
            }
            for (int t = 0; t < d.triCount; ++t) {
                const uint8_t* tri =
                    base + hs + vs + ps + ls + dms + dvs + 4 * (size_t{d.triBase} + t);
                for (int k = 0; k < 3; ++k) {
                    // Indices below poly.vertCount mean the polygon's own corners and the
                    // following ones its extra detail vertices: 4 corners and 2 extra allow 0 to
                    // 5.
                    if (tri[k] >= poly.vertCount + d.vertCount) {
                        error = "detail triangle refers past its polygon";
                        return false;
                    }
                }
            }
        }
    }
    for (int i = 0; i < h.bvNodeCount; ++i) {
        dtBVNode n;
        std::memcpy(&n, base + hs + vs + ps + ls + dms + dvs + dts + i * sizeof(dtBVNode),
                    sizeof n);
        // A node with i >= 0 is a leaf naming a ground polygon. A negative i says how many nodes
        // to skip when the box is missed: node 3 with -5 jumps to 8, which may equal the node
        // count, the end of the walk.
        if ((n.i >= 0 && n.i >= h.offMeshBase) || (n.i < 0 && int64_t{i} - n.i > h.bvNodeCount)) {
            error = "bounding-volume node " + std::to_string(i) + " refers past the tile";
            return false;
        }
    }
    for (int i = 0; i < h.offMeshConCount; ++i) {
        dtOffMeshConnection c;
        std::memcpy(&c, base + hs + vs + ps + ls + dms + dvs + dts + bvs + i * sizeof c, sizeof c);
        // The connection must name a polygon from the off-mesh range; pos holds both end points,
        // six floats.
        if (c.poly < h.offMeshBase || c.poly >= h.polyCount || !Finite(c.pos, 6) ||
            !std::isfinite(c.rad)) {
            error = "off-mesh link " + std::to_string(i) + " is out of range";
            return false;
        }
    }
    return true;
}

}  // namespace platform
