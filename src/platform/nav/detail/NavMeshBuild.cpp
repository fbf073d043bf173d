// The Recast pipeline, run over the level in square tiles on a few worker threads.

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/detail/NavInput.h"

namespace platform {

namespace {

struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastFree>;

// A number as people write it (0.2, not 0.200000).
std::string Num(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The build grid stays within the limits of NavMeshSettings.h, so its memory is bounded and
// Detour's 16-bit coordinates hold.
bool FitsTheGrid(const NavInput& in, const rcConfig& cfg, std::string& error) {
    const Vector3 size = in.boundsMax - in.boundsMin;
    const double across = std::ceil(size.x / cfg.cs) * std::ceil(size.z / cfg.cs);
    const double up = std::ceil(size.y / cfg.ch);
    const auto metres = [](float v) { return std::to_string(static_cast<long long>(v)); };
    if (across > static_cast<double>(kNavMaxGridCells)) {
        error = "the area to build (" + metres(size.x) + " m by " + metres(size.z) + " m) needs " +
                std::to_string(static_cast<long long>(across)) + " cells at cellSize " +
                Num(cfg.cs) + ", more than the " + std::to_string(kNavMaxGridCells) +
                " a mesh may have; raise NavMeshSettings cellSize or leave the far geometry out";
        return false;
    }
    if (up > kNavMaxGridHeight) {
        error = "the geometry spans " + metres(size.y) + " m from bottom to top, more than " +
                std::to_string(kNavMaxGridHeight) + " cells at cellHeight " + Num(cfg.ch) +
                "; raise NavMeshSettings cellHeight";
        return false;
    }
    return true;
}

// The settings every tile shares; each tile sets its own bounds and size.
rcConfig BaseConfig(const NavBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = std::max(s.cellSize, 0.01f);
    cfg.ch = std::max(s.cellHeight, 0.01f);
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    // Spans within the erosion radius of a tile's edge need their neighbours outside it; the
    // three more cells let the regions and contours there match the next tile's.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.tileSize = std::max(1, static_cast<int>(std::ceil(kNavTileSize / cfg.cs)));
    cfg.width = cfg.tileSize + 2 * cfg.borderSize;
    cfg.height = cfg.width;
    return cfg;
}

// What every tile reads: the settings, the triangles worth rasterising with their areas and
// footprints, and the tile grid.
struct Shared {
    const NavInput& in;
    rcConfig cfg;
    std::vector<int> triangles;  // indices into in.triangles / 3
    std::vector<unsigned char> areas;
    std::vector<float> footprint;  // per triangle of in: min x, min z, max x, max z
    // Level rectangles (a pair of flat upward triangles covering an axis-aligned rectangle:
    // the top of an unturned box): per triangle of in, the rectangle it starts, or -1.
    std::vector<int> rectOf;
    std::vector<float> rects;    // min x, min z, max x, max z, y
    Vector3 origin;              // of the tile grid
    bool fastRectangles = true;  // level rectangles take the quick way into the heightfield
    int tilesX = 0, tilesZ = 0;
};

// Where the cells start, on x and z: on a world lattice of cells (so a level's cells do not
// move with its bounds) shifted by a fraction of a cell. Level geometry sits on round
// coordinates (a stair tread every 0.4 m, a wall at 21.6 m); were cell edges on them too,
// whether a face fell into the cell before or after it would hang on the float rounding of
// each tile's own origin, and a stair's side faces could fill one tile's step cells and not
// another's. With the shift no coordinate of two decimals lies within 4 mm of a cell edge.
Vector3 GridOrigin(const NavInput& in, float cs) {
    constexpr float kShift = 0.37f;  // of a cell
    const auto snap = [cs](float v) { return (std::floor(v / cs) - kShift) * cs; };
    return {snap(in.boundsMin.x), in.boundsMin.y, snap(in.boundsMin.z)};
}

Vector3 Vertex(const NavInput& in, int triangle, int corner) {
    const int v = in.triangles[triangle * 3 + corner];
    return {in.vertices[v * 3], in.vertices[v * 3 + 1], in.vertices[v * 3 + 2]};
}

// Up-facing (y of the face normal) as Recast reads the winding.
float FacingUp(Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 e0 = b - a, e1 = c - a;
    return e0.z * e1.x - e0.x * e1.z;
}

// Whether triangles i and i + 1 are flat, face up and together cover an axis-aligned
// rectangle (one edge of each the rectangle's diagonal); if so, its bounds and height.
bool LevelRectangle(const NavInput& in, int i, float r[5]) {
    Vector3 v[6];
    for (int k = 0; k < 6; ++k)
        v[k] = Vertex(in, i + k / 3, k % 3);
    for (int k = 1; k < 6; ++k) {
        if (v[k].y != v[0].y)
            return false;
    }
    if (!(FacingUp(v[0], v[1], v[2]) > 0) || !(FacingUp(v[3], v[4], v[5]) > 0))
        return false;
    const float x0 = std::min({v[0].x, v[1].x, v[2].x, v[3].x, v[4].x, v[5].x});
    const float x1 = std::max({v[0].x, v[1].x, v[2].x, v[3].x, v[4].x, v[5].x});
    const float z0 = std::min({v[0].z, v[1].z, v[2].z, v[3].z, v[4].z, v[5].z});
    const float z1 = std::max({v[0].z, v[1].z, v[2].z, v[3].z, v[4].z, v[5].z});
    if (!(x0 < x1 && z0 < z1))
        return false;
    // Every corner on the rectangle's corners, and the two triangles sharing exactly the two
    // ends of a diagonal: then they tile it.
    int shared = 0;
    Vector3 ends[2];
    for (int a = 0; a < 6; ++a) {
        if ((v[a].x != x0 && v[a].x != x1) || (v[a].z != z0 && v[a].z != z1))
            return false;
        for (int b = 3; a < 3 && b < 6; ++b) {
            if (v[a].x == v[b].x && v[a].z == v[b].z && shared < 2)
                ends[shared++] = v[a];
        }
    }
    if (shared != 2 || ends[0].x == ends[1].x || ends[0].z == ends[1].z)
        return false;
    r[0] = x0, r[1] = z0, r[2] = x1, r[3] = z1, r[4] = v[0].y;
    return true;
}

// Leaves out the faces that point down with nothing under them (the undersides of the ground
// slabs): a downward face only matters as a ceiling over a floor, and none lies below the
// lowest upward face. They would cost a span in every cell of the ground for nothing.
void PickTriangles(Shared& s) {
    const NavInput& in = s.in;
    const int n = static_cast<int>(in.triangles.size() / 3);
    float lowestFloor = std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
        const Vector3 a = Vertex(in, i, 0), b = Vertex(in, i, 1), c = Vertex(in, i, 2);
        if (FacingUp(a, b, c) > 0)
            lowestFloor = std::min({lowestFloor, a.y, b.y, c.y});
    }
    s.footprint.resize(static_cast<size_t>(n) * 4);
    s.rectOf.assign(n, -1);
    for (int i = 0; i < n; ++i) {
        const Vector3 a = Vertex(in, i, 0), b = Vertex(in, i, 1), c = Vertex(in, i, 2);
        float* f = &s.footprint[static_cast<size_t>(i) * 4];
        f[0] = std::min({a.x, b.x, c.x});
        f[1] = std::min({a.z, b.z, c.z});
        f[2] = std::max({a.x, b.x, c.x});
        f[3] = std::max({a.z, b.z, c.z});
        if (FacingUp(a, b, c) < 0 && std::max({a.y, b.y, c.y}) <= lowestFloor)
            continue;
        float r[5];
        if (s.fastRectangles && i + 1 < n && LevelRectangle(in, i, r)) {
            s.rectOf[i] = static_cast<int>(s.rects.size() / 5);
            s.rects.insert(s.rects.end(), r, r + 5);
            std::copy(r, r + 4, f);
            s.triangles.push_back(i++);
            continue;
        }
        s.triangles.push_back(i);
    }
    s.areas.assign(n, RC_NULL_AREA);
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, s.cfg.walkableSlopeAngle, in.vertices.data(),
                            static_cast<int>(in.vertices.size() / 3), in.triangles.data(), n,
                            s.areas.data());
}

// The tile a point's x and z fall in, clamped to the grid.
void TileOf(const Shared& s, Vector3 p, int& tx, int& tz) {
    const float size = static_cast<float>(s.cfg.tileSize) * s.cfg.cs;
    tx = std::clamp(static_cast<int>(std::floor((p.x - s.origin.x) / size)), 0, s.tilesX - 1);
    tz = std::clamp(static_cast<int>(std::floor((p.z - s.origin.z) / size)), 0, s.tilesZ - 1);
}

enum class TileResult { Built, Empty, Failed };

// The spans Recast's rasteriser gives a level rectangle: one at its height in every cell its
// inside overlaps (cell edges never lie on its sides, see GridOrigin), without clipping two
// triangles against every cell.
bool AddRectangle(rcContext& ctx, rcHeightfield& hf, const float* r, unsigned char area,
                  int mergeThreshold) {
    const float y = r[4] - hf.bmin[1];
    if (y < 0 || y > hf.bmax[1] - hf.bmin[1])
        return true;
    // The same float steps as Recast's (times the inverse), so heights round as there.
    const float ich = 1.0f / hf.ch, ics = 1.0f / hf.cs;
    const int smin = std::clamp(static_cast<int>(std::floor(y * ich)), 0, RC_SPAN_MAX_HEIGHT);
    const int smax = std::clamp(static_cast<int>(std::ceil(y * ich)), smin + 1, RC_SPAN_MAX_HEIGHT);
    const auto range = [&](float lo, float hi, float from, int cells, int& k0, int& k1) {
        k0 = std::max(0, static_cast<int>(std::floor((lo - from) * ics)));
        k1 = std::min(cells - 1, static_cast<int>(std::ceil((hi - from) * ics)) - 1);
    };
    int x0, x1, z0, z1;
    range(r[0], r[2], hf.bmin[0], hf.width, x0, x1);
    range(r[1], r[3], hf.bmin[2], hf.height, z0, z1);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin),
                           static_cast<unsigned short>(smax), area, mergeThreshold))
                return false;
        }
    }
    return true;
}

// The heightfield of a tile from the triangles over it and its border, filtered. Triangles go
// in in their order (a span's area can hang on which of two merging spans came first).
bool Rasterise(const Shared& s, const rcConfig& cfg, rcContext& ctx, rcHeightfield& hf) {
    if (!rcCreateHeightfield(&ctx, hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    const auto flush = [&] {
        const bool ok = areas.empty() ||
                        rcRasterizeTriangles(&ctx, s.in.vertices.data(),
                                             static_cast<int>(s.in.vertices.size() / 3),
                                             tris.data(), areas.data(),
                                             static_cast<int>(areas.size()), hf, cfg.walkableClimb);
        tris.clear();
        areas.clear();
        return ok;
    };
    for (int i : s.triangles) {
        const float* f = &s.footprint[static_cast<size_t>(i) * 4];
        if (f[0] > cfg.bmax[0] || f[2] < cfg.bmin[0] || f[1] > cfg.bmax[2] || f[3] < cfg.bmin[2])
            continue;
        if (const int rect = s.rectOf[i]; rect >= 0) {
            if (!flush() || !AddRectangle(ctx, hf, &s.rects[static_cast<size_t>(rect) * 5],
                                          s.areas[i], cfg.walkableClimb))
                return false;
            continue;
        }
        tris.insert(tris.end(), &s.in.triangles[i * 3], &s.in.triangles[i * 3] + 3);
        areas.push_back(s.areas[i]);
    }
    if (!flush())
        return false;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, hf);
    return true;
}

// Packs a tile's polygons, with the links that start in it, as Detour tile data.
bool Pack(const Shared& s, int tx, int tz, rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh,
          std::vector<uint8_t>& out) {
    for (int i = 0; i < pmesh.npolys; ++i) {
        pmesh.areas[i] = kNavAreaWalkable;
        pmesh.flags[i] = 1u << kNavAreaWalkable;
    }
    std::vector<float> linkVerts;
    std::vector<float> linkRad;
    std::vector<unsigned char> linkDir, linkArea;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned int> linkIds;
    for (size_t i = 0; i < s.in.links.size(); ++i) {
        const NavLink& l = s.in.links[i];
        int lx = 0, lz = 0;
        TileOf(s, l.start, lx, lz);
        if (lx != tx || lz != tz)
            continue;
        linkVerts.insert(linkVerts.end(),
                         {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
        linkRad.push_back(l.radius);
        linkDir.push_back(l.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
        linkArea.push_back(kNavAreaJump);
        linkFlags.push_back(1u << kNavAreaJump);
        linkIds.push_back(static_cast<unsigned int>(i));
    }
    const NavBuildSettings& settings = s.in.settings;
    dtNavMeshCreateParams p{};
    p.verts = pmesh.verts;
    p.vertCount = pmesh.nverts;
    p.polys = pmesh.polys;
    p.polyAreas = pmesh.areas;
    p.polyFlags = pmesh.flags;
    p.polyCount = pmesh.npolys;
    p.nvp = pmesh.nvp;
    p.detailMeshes = dmesh.meshes;
    p.detailVerts = dmesh.verts;
    p.detailVertsCount = dmesh.nverts;
    p.detailTris = dmesh.tris;
    p.detailTriCount = dmesh.ntris;
    p.offMeshConVerts = linkVerts.data();
    p.offMeshConRad = linkRad.data();
    p.offMeshConDir = linkDir.data();
    p.offMeshConAreas = linkArea.data();
    p.offMeshConFlags = linkFlags.data();
    p.offMeshConUserID = linkIds.data();
    p.offMeshConCount = static_cast<int>(linkIds.size());
    p.walkableHeight = settings.agentHeight;
    p.walkableRadius = settings.agentRadius;
    p.walkableClimb = settings.agentClimb;
    p.tileX = tx;
    p.tileY = tz;
    p.tileLayer = 0;
    rcVcopy(p.bmin, pmesh.bmin);
    rcVcopy(p.bmax, pmesh.bmax);
    p.cs = s.cfg.cs;
    p.ch = s.cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size))
        return false;
    out.assign(data, data + size);
    dtFree(data);
    return true;
}

// One tile through the whole pipeline. Empty: nothing walkable in it.
TileResult BuildTile(const Shared& s, int tx, int tz, std::vector<uint8_t>& out,
                     std::string& error) {
    rcConfig cfg = s.cfg;
    const float size = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    const float x0 = s.origin.x + static_cast<float>(tx) * size;
    const float z0 = s.origin.z + static_cast<float>(tz) * size;
    // The last tiles end where the build volume does, not a whole tile further.
    const auto cells = [&](float from, float to) {
        return std::clamp(static_cast<int>(std::ceil((to - from) / cfg.cs)), 1, cfg.tileSize);
    };
    cfg.width = cells(x0, s.in.boundsMax.x) + 2 * cfg.borderSize;
    cfg.height = cells(z0, s.in.boundsMax.z) + 2 * cfg.borderSize;
    cfg.bmin[0] = x0 - border;
    cfg.bmin[1] = s.origin.y;
    cfg.bmin[2] = z0 - border;
    cfg.bmax[0] = cfg.bmin[0] + static_cast<float>(cfg.width) * cfg.cs;
    cfg.bmax[1] = s.in.boundsMax.y;
    cfg.bmax[2] = cfg.bmin[2] + static_cast<float>(cfg.height) * cfg.cs;

    rcContext ctx(false);
    RcPtr<rcHeightfield> hf(rcAllocHeightfield());
    if (!hf || !Rasterise(s, cfg, ctx, *hf)) {
        error = "rasterising failed";
        return TileResult::Failed;
    }
    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        error = "building regions failed";
        return TileResult::Failed;
    }
    hf.reset();
    // Layer partitioning: regions that never overlap, a tenth of the watershed's cost (which
    // also needs the distance field), with polygons as good for paths on tiles this size.
    // It leaves the walkable area as it is; only the cut into regions differs.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
        !rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) {
        error = "building regions failed";
        return TileResult::Failed;
    }
    RcPtr<rcContourSet> cset(rcAllocContourSet());
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!cset || !pmesh ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
        !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        error = "building polygons failed";
        return TileResult::Failed;
    }
    if (pmesh->npolys == 0)
        return TileResult::Empty;
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh)) {
        error = "building polygons failed";
        return TileResult::Failed;
    }
    if (!Pack(s, tx, tz, *pmesh, *dmesh, out)) {
        error = "packing the Detour tile failed";
        return TileResult::Failed;
    }
    return TileResult::Built;
}

}  // namespace

int NavBuildThreads() {
    int cores = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        cores = CPU_COUNT(&set);
    if (cores <= 0)
        cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, kNavMaxBuildThreads);
}

bool BuildNavTiles(const NavInput& in, int threads, NavTileSet& out, std::string& error,
                   bool levelRectangles) {
    if (in.triangles.empty() ||
        !(in.boundsMin.x <= in.boundsMax.x && in.boundsMin.z <= in.boundsMax.z)) {
        error = "no static colliders on walkable layers";
        return false;
    }
    Shared s{in, BaseConfig(in.settings)};
    s.fastRectangles = levelRectangles;
    if (!FitsTheGrid(in, s.cfg, error))
        return false;
    s.origin = GridOrigin(in, s.cfg.cs);
    int gridW = 0, gridH = 0;
    rcCalcGridSize(&s.origin.x, &in.boundsMax.x, s.cfg.cs, &gridW, &gridH);
    s.tilesX = std::max(1, (gridW + s.cfg.tileSize - 1) / s.cfg.tileSize);
    s.tilesZ = std::max(1, (gridH + s.cfg.tileSize - 1) / s.cfg.tileSize);
    PickTriangles(s);

    const int count = s.tilesX * s.tilesZ;
    std::vector<std::vector<uint8_t>> data(count);
    std::vector<TileResult> result(count, TileResult::Empty);
    std::vector<std::string> errors(count);
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < count; i = next++)
            result[i] = BuildTile(s, i % s.tilesX, i / s.tilesX, data[i], errors[i]);
    };
    {
        std::vector<std::jthread> workers;
        for (int t = 1; t < std::min(threads, count); ++t)
            workers.emplace_back(work);
        work();
    }
    out = NavTileSet{};
    out.origin[0] = s.origin.x;
    out.origin[1] = s.origin.y;
    out.origin[2] = s.origin.z;
    out.tileSize = static_cast<float>(s.cfg.tileSize) * s.cfg.cs;
    for (int i = 0; i < count; ++i) {
        if (result[i] == TileResult::Failed) {
            error = "tile (" + std::to_string(i % s.tilesX) + ", " + std::to_string(i / s.tilesX) +
                    "): " + errors[i];
            return false;
        }
        if (result[i] == TileResult::Built)
            out.tiles.push_back(std::move(data[i]));
    }
    if (out.tiles.empty()) {
        error = "no walkable surface";
        return false;
    }
    return true;
}

}  // namespace platform
