// The navigation mesh build and the crowd update, each beside the same work done straight on
// Recast/Detour (_Raw) from the same input.

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "NavBench.h"
#include "TdmScene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/nav/detail/NavInput.h"

namespace bench_physics {
namespace {

using namespace platform;

// NavScene sets up one engine with the team-match boxes, an optional crowd and a mesh built in its
// constructor. The wrapped benchmarks time that engine directly, while the raw ones use it only as
// a source: gathered triangles for RawBuild, or the cache file the build left behind for the
// crowd. The constructor must therefore finish its build before lastBuild() is read. RawBuild sits
// outside the unnamed namespace because the Assault benchmarks call it too.
const std::filesystem::path kCache =
    std::filesystem::temp_directory_path() / "vantage-bench-navmesh";

// Member order matters: nav is initialised from engine, so engine has to be declared first. The
// agents pointers do not own their components.
struct NavScene {
    Engine engine;
    NavigationWorld& nav = engine.AddSubsystem<NavigationWorld>(engine, kCache);
    std::vector<NavMeshAgent*> agents;
    explicit NavScene(int agentCount) {
        engine.CreateEmptyScene("Bench");
        BuildScene(engine);
        GameObject& s = engine.CreateObject("Settings");
        auto* settings = s.AddComponent<NavMeshSettings>();
        settings->cellHeight = 0.2f;
        settings->agentClimb = 0.9f;
        const auto& spawns = Layout().spawns;
        for (int i = 0; i < agentCount; ++i) {
            GameObject& o = engine.CreateObject("Agent");
            // Red spawns then blue ones, alternating teams.
            const size_t half = spawns.size() / 2;
            // The low bit of i picks the team's half and i / 2 walks along it. With 16 spawns,
            // agent 5 gets 1 * 8 + 2 = spawn 10. Past the last spawn the places repeat, and half
            // must not be zero.
            o.transform().SetPosition(spawns[(i % 2) * half + (i / 2) % half]);
            agents.push_back(o.AddComponent<NavMeshAgent>());
        }
        // Built last, once the boxes and the settings object are in the scene.
        nav.Build(*engine.activeScene());
    }
    // Steps through the patrol points three at a time so neighbours part ways: with 10 points,
    // agents 0 to 4 head for points 0, 3, 6, 9 and 2. BM_CrowdUpdate_Raw uses the same formula, so
    // change both together.
    void SendAgents() {
        const auto& patrol = Layout().patrol;
        for (size_t i = 0; i < agents.size(); ++i)
            agents[i]->SetDestination(patrol[(i * 3) % patrol.size()]);
    }
};

void BM_NavMeshBuild(benchmark::State& state) {
    NavScene s(0);
    for (auto _ : state) {
        state.PauseTiming();
        // Without this the build could be answered from the cache. The constructor's build has
        // already supplied the file name for the first pass, and the deletion stays off the clock.
        std::filesystem::remove(s.nav.lastBuild().cacheFile);
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.nav.Build(*s.engine.activeScene()));
    }
    state.counters["polygons"] = s.nav.lastBuild().polygons;
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

}  // namespace

// The same Recast pipeline with the same configuration, straight on the gathered triangles,
// over the input's build volume or (wholeGeometry) over the bounds of every triangle.
void RawBuild(const NavInput& in, bool wholeGeometry) {
    const NavBuildSettings& st = in.settings;
    rcConfig cfg{};
    cfg.cs = st.cellSize;
    cfg.ch = st.cellHeight;
    cfg.walkableSlopeAngle = st.agentSlope;
    // Recast wants these limits in whole cells. Height and radius round up so clearance is not
    // lost, and climb rounds down so agents are not credited with a higher step: with 0.2 cells, a
    // height of 1.7 gives 9 and a climb of 0.9 gives 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(st.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells, not metres: 64 is an 8 by 8 patch, which at a cell size of 0.25
    // covers 2 m by 2 m.
    cfg.minRegionArea = 64;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    const int nv = static_cast<int>(in.vertices.size() / 3),
              nt = static_cast<int>(in.triangles.size() / 3);
    if (wholeGeometry) {
        rcCalcBounds(in.vertices.data(), nv, cfg.bmin, cfg.bmax);
    } else {
        // rcVcopy reads three floats from the address, so x, y and z must lie next to each other
        // in that order.
        rcVcopy(cfg.bmin, &in.boundsMin.x);
        rcVcopy(cfg.bmax, &in.boundsMax.x);
    }
    // Needs the final bounds, and must run before the heightfield is created from width and
    // height. A 120 m side at 0.25 cells gives 480.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // False turns off Recast's logging and timers, keeping them out of the measurement.
    rcContext ctx(false);
    rcHeightfield* hf = rcAllocHeightfield();
    rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    // Zero means unwalkable. The marking call only sets triangles within the slope limit and
    // leaves the others as they were.
    std::vector<unsigned char> areas(nt, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.vertices.data(), nv,
                            in.triangles.data(), nt, areas.data());
    rcRasterizeTriangles(&ctx, in.vertices.data(), nv, in.triangles.data(), areas.data(), nt, *hf,
                         cfg.walkableClimb);
    // Must come before the ledge filter, because it can make spans walkable again that the ledge
    // filter has to reject.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
    // Shrinks the walkable area by the agent's radius before regions are formed, so a path for the
    // agent's centre keeps its body off the walls.
    rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    // rcBuildRegions grows its regions from this distance field, so it has to exist first.
    rcBuildDistanceField(&ctx, *chf);
    rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    rcContourSet* cset = rcAllocContourSet();
    rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
    rcPolyMesh* pm = rcAllocPolyMesh();
    rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pm);
    rcPolyMeshDetail* dm = rcAllocPolyMeshDetail();
    rcBuildPolyMeshDetail(&ctx, *pm, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dm);
    // A default Detour query filter skips polygons that have no flag set.
    for (int i = 0; i < pm->npolys; ++i)
        pm->flags[i] = 1;
    dtNavMeshCreateParams p{};
    p.verts = pm->verts;
    p.vertCount = pm->nverts;
    p.polys = pm->polys;
    p.polyAreas = pm->areas;
    p.polyFlags = pm->flags;
    p.polyCount = pm->npolys;
    p.nvp = pm->nvp;
    p.detailMeshes = dm->meshes;
    p.detailVerts = dm->verts;
    p.detailVertsCount = dm->nverts;
    p.detailTris = dm->tris;
    p.detailTriCount = dm->ntris;
    // Detour takes these three in world units, unlike the cell counts in cfg.
    p.walkableHeight = st.agentHeight;
    p.walkableRadius = st.agentRadius;
    p.walkableClimb = st.agentClimb;
    rcVcopy(p.bmin, pm->bmin);
    rcVcopy(p.bmax, pm->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    dtCreateNavMeshData(&p, &data, &size);
    dtNavMesh* mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands the buffer to the mesh, so dtFreeNavMesh releases it and data must
    // not be freed separately.
    mesh->init(data, size, DT_TILE_FREE_DATA);
    benchmark::DoNotOptimize(mesh);
    dtFreeNavMesh(mesh);
    rcFreePolyMeshDetail(dm);
    rcFreePolyMesh(pm);
    rcFreeContourSet(cset);
    rcFreeCompactHeightfield(chf);
    rcFreeHeightField(hf);
}

namespace {

void BM_NavMeshBuild_Raw(benchmark::State& state) {
    NavScene s(0);
    // Gathered once outside the loop, so only RawBuild is timed.
    const NavInput input = GatherNavInput(s.engine, *s.engine.activeScene());
    for (auto _ : state)
        RawBuild(input, false);
}
BENCHMARK(BM_NavMeshBuild_Raw)->Unit(benchmark::kMillisecond);

// One frame (1/30 s) of the crowd walking to patrol points.
void BM_CrowdUpdate(benchmark::State& state) {
    NavScene s(static_cast<int>(state.range(0)));
    // Targets are issued once, before the clock starts.
    s.SendAgents();
    s.engine.SetTimeScale(1);
    for (auto _ : state)
        s.engine.Step(1.0 / 30);
}
BENCHMARK(BM_CrowdUpdate)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_CrowdUpdate_Raw(benchmark::State& state) {
    NavScene s(0);  // for the tile only
    std::ifstream f(s.nav.lastBuild().cacheFile, std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(f),
                                    std::istreambuf_iterator<char>()};
    NavTileSet tiles;
    std::string error;
    NavMeshCache::Decode(file, s.nav.lastBuild().hash, tiles, error);
    // maxTiles is exactly the number of decoded tiles, and maxPolys is a limit per tile, here
    // 4096.
    dtNavMeshParams params{};
    rcVcopy(params.orig, tiles.origin);
    params.tileWidth = params.tileHeight = tiles.tileSize;
    params.maxTiles = static_cast<int>(tiles.tiles.size());
    params.maxPolys = 1 << 12;
    dtNavMesh* mesh = dtAllocNavMesh();
    mesh->init(&params);
    for (const std::vector<uint8_t>& tile : tiles.tiles) {
        // The mesh will release each tile with Detour's own allocator and writes links into it, so
        // it needs a dtAlloc copy rather than the vector's memory.
        auto* data =
            static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        std::memcpy(data, tile.data(), tile.size());
        mesh->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr);
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, 4096);
    dtCrowd* crowd = dtAllocCrowd();
    // Room for 256 agents covers the largest argument, 200. addAgent returns -1 once the crowd is
    // full, so raise this along with the arguments.
    crowd->init(256, 2.0f, mesh);
    dtQueryFilter filter;
    const float ext[3] = {2, 4, 2};
    const auto& spawns = Layout().spawns;
    const auto& patrol = Layout().patrol;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        const size_t half = spawns.size() / 2;
        const Vector3 p = spawns[(i % 2) * half + (i / 2) % half];
        float on[3];
        dtPolyRef ref = 0;
        // Snaps the spawn to the mesh within 2 m sideways and 4 m up or down. The agent starts
        // from the snapped point.
        query->findNearestPoly(&p.x, ext, &filter, &ref, on);
        dtCrowdAgentParams ap{};
        ap.radius = 0.4f;
        ap.height = 1.8f;
        ap.maxAcceleration = 8;
        ap.maxSpeed = 3.5f;
        // Both ranges scale with the radius: 0.4 * 12 = 4.8 m for neighbours and 0.4 * 30 = 12 m
        // for path shortcuts.
        ap.collisionQueryRange = 0.4f * 12;
        ap.pathOptimizationRange = 0.4f * 30;
        ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        ap.obstacleAvoidanceType = 3;
        ap.separationWeight = 2;
        const int idx = crowd->addAgent(on, &ap);
        const Vector3 target = patrol[(i * 3) % patrol.size()];
        float tOn[3];
        dtPolyRef tRef = 0;
        query->findNearestPoly(&target.x, ext, &filter, &tRef, tOn);
        crowd->requestMoveTarget(idx, tRef, tOn);
    }
    for (auto _ : state)
        crowd->update(1.0f / 30, nullptr);
    // The crowd and the query both point into the mesh, so the mesh goes last.
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}
BENCHMARK(BM_CrowdUpdate_Raw)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench_physics
