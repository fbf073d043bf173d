// The Recast pipeline for one tile covering the whole level.

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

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

}  // namespace

bool BuildNavTile(const NavInput& in, std::vector<uint8_t>& tile, std::string& error) {
    const NavBuildSettings& s = in.settings;
    const int nverts = static_cast<int>(in.vertices.size() / 3);
    const int ntris = static_cast<int>(in.triangles.size() / 3);
    if (ntris == 0) {
        error = "no static colliders on walkable layers";
        return false;
    }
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
    if (!(in.boundsMin.x <= in.boundsMax.x && in.boundsMin.z <= in.boundsMax.z)) {
        error = "no static colliders on walkable layers";
        return false;
    }
    rcVcopy(cfg.bmin, &in.boundsMin.x);
    rcVcopy(cfg.bmax, &in.boundsMax.x);
    if (!FitsTheGrid(in, cfg, error))
        return false;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RcPtr<rcHeightfield> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                    cfg.ch)) {
        error = "out of memory for the heightfield";
        return false;
    }
    std::vector<unsigned char> areas(ntris, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.vertices.data(), nverts,
                            in.triangles.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, in.vertices.data(), nverts, in.triangles.data(), areas.data(),
                              ntris, *hf, cfg.walkableClimb)) {
        error = "rasterising failed";
        return false;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "building regions failed";
        return false;
    }
    RcPtr<rcContourSet> cset(rcAllocContourSet());
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!cset || !pmesh || !dmesh ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
        !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *dmesh)) {
        error = "building polygons failed";
        return false;
    }
    if (pmesh->npolys == 0) {
        error = "no walkable surface";
        return false;
    }
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->areas[i] = kNavAreaWalkable;
        pmesh->flags[i] = 1u << kNavAreaWalkable;
    }
    std::vector<float> linkVerts;
    std::vector<float> linkRad;
    std::vector<unsigned char> linkDir, linkArea;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned int> linkIds;
    for (size_t i = 0; i < in.links.size(); ++i) {
        const NavLink& l = in.links[i];
        linkVerts.insert(linkVerts.end(),
                         {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
        linkRad.push_back(l.radius);
        linkDir.push_back(l.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
        linkArea.push_back(kNavAreaJump);
        linkFlags.push_back(1u << kNavAreaJump);
        linkIds.push_back(static_cast<unsigned int>(i));
    }
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.offMeshConVerts = linkVerts.data();
    p.offMeshConRad = linkRad.data();
    p.offMeshConDir = linkDir.data();
    p.offMeshConAreas = linkArea.data();
    p.offMeshConFlags = linkFlags.data();
    p.offMeshConUserID = linkIds.data();
    p.offMeshConCount = static_cast<int>(in.links.size());
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        error = "packing the Detour tile failed";
        return false;
    }
    tile.assign(data, data + size);
    dtFree(data);
    return true;
}

}  // namespace platform
