/*
 * Keeps one Detour mesh for the active scene, with a query object and an agent crowd on top.
 * Activating a scene or changing its geometry drops the mesh and marks the scene as due; the next
 * EnsureMesh, called by queries, agents and OnAfterUpdate, runs Build. Build loads tiles from a
 * cache file named after the input's hash, or builds and stores them, and then closes polygons
 * that cannot be reached. After that, each update moves the crowd first and lets the agents take
 * over their results. Agents hold indices into the crowd, so these are reset whenever the crowd
 * goes.
 */
#include "platform/nav/NavigationWorld.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/core/Engine.h"
#include "platform/debug/DebugDraw.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/detail/NavInput.h"
#include "platform/nav/detail/NavWorldImpl.h"

namespace platform {

namespace {

// A variable that is set but empty counts as unset. The temporary directory is used only when
// neither variable gives a path.
std::filesystem::path DefaultCacheDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "vantage" / "navmesh";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".cache" / "vantage" / "navmesh";
    }
    return std::filesystem::temp_directory_path() / "vantage" / "navmesh";
}

// Sixteen digits padded with zeros, plus the terminator, fill the 17 bytes: 255 becomes
// 00000000000000ff. The fixed width gives cache files names of equal length.
std::string Hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// What stands where the cache file should be.
enum class CacheFile { Missing, File, NotAFile };

// A path that cannot be examined counts as Missing, so Build goes on and learns from the write
// whether the cache works. status follows symbolic links, so a link to a regular file is a File.
CacheFile Look(const std::filesystem::path& p) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(p, ec);
    if (ec || st.type() == std::filesystem::file_type::not_found)
        return CacheFile::Missing;
    return st.type() == std::filesystem::file_type::regular ? CacheFile::File : CacheFile::NotAFile;
}

bool ReadFile(const std::filesystem::path& p, std::vector<uint8_t>& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f)
        return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    // Reaching the end of the file does not set bad(), only a real read error does.
    return !f.bad();
}

// Writes beside the file (a name of this process's own, so two games building at once do not
// mix their bytes) and renames over it, so a reader never sees half a file. Returns the reason
// on failure.
std::string WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    if (ec)
        return "cannot create the directory (" + ec.message() + ")";
    std::filesystem::path tmp = p;
    // += adds to the file name without a separator, so the temporary file stays in the same
    // directory and the rename does not cross file systems.
    tmp += "." + std::to_string(::getpid()) + ".tmp";
    {
        // The block closes the stream before the rename. A failed open or write leaves the stream
        // in a failed state, so the one test after flush covers both.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::filesystem::remove(tmp, ec);
            return "cannot write into the directory";
        }
    }
    std::filesystem::rename(tmp, p, ec);
    if (ec) {
        // A separate code, so that removing the temporary file does not overwrite the rename's
        // error before its message is read.
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return "cannot replace the file (" + ec.message() + ")";
    }
    return {};
}

// Area seen from above, as a fan of triangles around the first vertex; height is ignored. A 2 m
// square gives 2 + 2 = 4. An off-mesh link has two vertices, so the loop does not run and it adds
// 0.
float PolyArea(const dtMeshTile& tile, const dtPoly& poly) {
    float area = 0;
    const float* a = &tile.verts[poly.verts[0] * 3];
    for (int k = 2; k < poly.vertCount; ++k) {
        const float* b = &tile.verts[poly.verts[k - 1] * 3];
        const float* c = &tile.verts[poly.verts[k] * 3];
        area += std::fabs((b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2])) * 0.5f;
    }
    return area;
}

void DrawTile(DebugDraw& draw, const dtMeshTile& t) {
    for (int i = 0; i < t.header->polyCount; ++i) {
        const dtPoly& p = t.polys[i];
        // Magenta marks off-mesh links, grey the polygons whose flags CloseIslands set to 0, and
        // blue those open to walking.
        const Color c = p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION ? Color{1, 0, 1, 1}
                        : p.flags == 0                                ? Color{0.4f, 0.4f, 0.4f, 1}
                                                                      : Color{0.2f, 0.5f, 1, 1};
        for (int k = 0; k < p.vertCount; ++k) {
            const float* a = &t.verts[p.verts[k] * 3];
            const float* b = &t.verts[p.verts[(k + 1) % p.vertCount] * 3];
            draw.Line({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, c);
        }
    }
}

}  // namespace

// --- the Detour side ---------------------------------------------------------------------------

bool NavWorldImpl::Load(const NavTileSet& tiles) {
    // The old mesh goes first, so a failed load leaves no mesh. The new objects stay in locals
    // until all of them are ready, and an early return frees them.
    Clear();
    if (tiles.tiles.empty())
        return false;
    // Detour sets one polygon limit for all tiles, so the fullest tile decides: tiles of 40, 75
    // and 10 polygons give 75. The header is copied out because the byte buffer need not be
    // aligned for it.
    int polys = 1;
    for (const std::vector<uint8_t>& t : tiles.tiles) {
        dtMeshHeader h;
        if (t.size() < sizeof h)
            return false;
        std::memcpy(&h, t.data(), sizeof h);
        polys = std::max(polys, h.polyCount);
    }
    dtNavMeshParams params{};
    std::memcpy(params.orig, tiles.origin, sizeof params.orig);
    params.tileWidth = tiles.tileSize;
    params.tileHeight = tiles.tileSize;
    params.maxTiles = static_cast<int>(tiles.tiles.size());
    params.maxPolys = polys;
    DtPtr<dtNavMesh> m(dtAllocNavMesh());
    if (!m || dtStatusFailed(m->init(&params)))
        return false;
    // With DT_TILE_FREE_DATA the mesh owns the buffer once addTile succeeds, hence the copy made
    // with Detour's allocator. After a failure the buffer is still ours to free, while tiles
    // already added go with m.
    for (const std::vector<uint8_t>& t : tiles.tiles) {
        auto* data =
            static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.size()), DT_ALLOC_PERM));
        std::memcpy(data, t.data(), t.size());
        if (dtStatusFailed(
                m->addTile(data, static_cast<int>(t.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return false;
        }
    }
    DtPtr<dtNavMeshQuery> q(dtAllocNavMeshQuery());
    DtPtr<dtCrowd> c(dtAllocCrowd());
    // The query may use up to 4096 search nodes. The crowd takes up to 256 agents with a radius of
    // up to 2 m; once it is full, addAgent returns -1 and the agent stays off the mesh.
    if (dtStatusFailed(q->init(m.get(), 4096)) || !c->init(256, 2.0f, m.get()))
        return false;
    mesh = std::move(m);
    query = std::move(q);
    crowd = std::move(c);
    // Only the grid is kept here; Tiles reads the tile bytes back from the mesh.
    grid = NavTileSet{};
    std::memcpy(grid.origin, tiles.origin, sizeof grid.origin);
    grid.tileSize = tiles.tileSize;
    // Two filters need setting: ours serves Nearest and SetDestination, the crowd's filter 0
    // serves the agents' paths. Including 0xFFFF accepts a polygon with at least one flag, so
    // those that CloseIslands sets to 0 drop out of both.
    filter.setIncludeFlags(0xFFFF);
    filter.setExcludeFlags(0);
    crowd->getEditableFilter(0)->setIncludeFlags(0xFFFF);
    // Agents enabled before there was a mesh, or whose index Clear reset, join here. One too far
    // from the mesh keeps index -1.
    for (NavMeshAgent* a : agents)
        JoinCrowd(*a);
    return true;
}

std::vector<const dtMeshTile*> NavWorldImpl::LoadedTiles() const {
    std::vector<const dtMeshTile*> out;
    if (!mesh)
        return out;
    // The const reference selects Detour's public getTile; the non-const overload is private.
    const dtNavMesh& m = *mesh;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        // The mesh has a fixed number of slots, and a slot without a header holds no tile.
        if (t != nullptr && t->header != nullptr)
            out.push_back(t);
    }
    return out;
}

// Copies the bytes as they are in the mesh now, polygon flags included. Build therefore calls it
// before CloseIslands changes them.
NavTileSet NavWorldImpl::Tiles() const {
    NavTileSet out = grid;
    for (const dtMeshTile* t : LoadedTiles())
        out.tiles.emplace_back(t->data, t->data + t->dataSize);
    return out;
}

// The agents' indices are reset first, as they mean nothing without this crowd. The crowd and the
// query point into the mesh, so the mesh is released last.
void NavWorldImpl::Clear() {
    for (NavMeshAgent* a : agents)
        a->SetCrowdIndex(-1);
    crowd.reset();
    query.reset();
    mesh.reset();
}

// The extents are half sizes of a box around p. `onMesh` may be used only when the result is not
// 0. Detour writes three floats starting at x, so x, y and z must lie next to each other.
dtPolyRef NavWorldImpl::Nearest(Vector3 p, Vector3 extents, const dtQueryFilter& f,
                                Vector3& onMesh) const {
    if (!query)
        return 0;
    dtPolyRef ref = 0;
    // Success with ref 0 means nothing is near: the ref is the answer.
    if (dtStatusFailed(query->findNearestPoly(Ptr(p), Ptr(extents), &f, &ref, &onMesh.x)))
        return 0;
    return ref;
}

// Sets the flags of every polygon outside the kept areas to 0 and returns how many. Kept is what
// can be reached from the seeds or, if none of them lies near the mesh, the component with the
// largest area. It needs a loaded mesh, since links between tiles exist only once addTile has made
// them.
int NavWorldImpl::CloseIslands(const std::vector<Vector3>& seeds) {
    const dtNavMesh& m = *mesh;
    const std::vector<const dtMeshTile*> tiles = LoadedTiles();
    // Every polygon of every tile gets one number: its tile's first plus its own index.
    std::vector<int> first(m.getMaxTiles(), 0);
    std::vector<dtPolyRef> refs;
    for (const dtMeshTile* t : tiles) {
        const dtPolyRef base = m.getPolyRefBase(t);
        first[m.decodePolyIdTile(base)] = static_cast<int>(refs.size());
        for (int i = 0; i < t->header->polyCount; ++i)
            refs.push_back(base | static_cast<dtPolyRef>(i));
    }
    // Tiles of 5 and 3 polygons start at 0 and 5, so polygon 2 of the second tile has number 7,
    // which is also its place in refs.
    const auto number = [&](dtPolyRef ref) {
        return first[m.decodePolyIdTile(ref)] + static_cast<int>(m.decodePolyIdPoly(ref));
    };
    const int n = static_cast<int>(refs.size());
    std::vector<int> component(n, -1);
    // Flood from a polygon through every link, into the next tiles too (one-way links only
    // their way).
    auto flood = [&](int start, int id) {
        // A polygon is marked when it is pushed, so it enters the stack only once, even when links
        // form a circle. The explicit stack avoids deep recursion on large meshes.
        std::vector<int> stack{start};
        component[start] = id;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const dtMeshTile* t = nullptr;
            const dtPoly* poly = nullptr;
            m.getTileAndPolyByRefUnsafe(refs[i], &t, &poly);
            for (unsigned k = poly->firstLink; k != DT_NULL_LINK; k = t->links[k].next) {
                const int j = number(t->links[k].ref);
                if (component[j] < 0) {
                    component[j] = id;
                    stack.push_back(j);
                }
            }
        }
    };
    // Stays false when no seed finds a polygon, which selects the largest area below instead of
    // closing everything.
    bool seeded = false;
    for (const Vector3& s : seeds) {
        Vector3 on;
        const dtPolyRef ref = Nearest(s, {2, 4, 2}, filter, on);
        if (ref == 0)
            continue;
        seeded = true;
        const int i = number(ref);
        // A seed in an area already flooded adds nothing new. The id only has to be zero or more
        // here, so the polygon's number will do.
        if (component[i] < 0)
            flood(i, i);
    }
    std::vector<bool> keep(n, false);
    if (seeded) {
        for (int i = 0; i < n; ++i)
            keep[i] = component[i] >= 0;
    } else {
        std::vector<float> area;
        for (int i = 0; i < n; ++i) {
            // Here ids run from 0 and index `area`: the size is read as the new id before
            // push_back adds its entry.
            if (component[i] < 0)
                flood(i, static_cast<int>(area.size())), area.push_back(0);
            const dtMeshTile* t = nullptr;
            const dtPoly* poly = nullptr;
            m.getTileAndPolyByRefUnsafe(refs[i], &t, &poly);
            area[component[i]] += PolyArea(*t, *poly);
        }
        // max_element returns the first of equal areas, so a tie keeps the component found first.
        const int best =
            static_cast<int>(std::max_element(area.begin(), area.end()) - area.begin());
        for (int i = 0; i < n; ++i)
            keep[i] = component[i] == best;
    }
    int closed = 0;
    for (int i = 0; i < n; ++i) {
        if (keep[i])
            continue;
        // The polygon stays in the mesh, where DrawTile can show it, but with no flag set it
        // passes no include filter.
        mesh->setPolyFlags(refs[i], 0);
        ++closed;
    }
    return closed;
}

// insert reports true only for a path not seen before, so later warnings about the same path are
// dropped, whatever their text.
void NavWorldImpl::WarnOnce(const std::filesystem::path& about, const std::string& text) {
    if (warned.insert(about.string()).second)
        engine.log().Warning(text);
}

// --- the world --------------------------------------------------------------------------------

NavigationWorld::NavigationWorld(Engine& engine, std::filesystem::path cacheDirectory)
    : m_impl(std::make_unique<NavWorldImpl>(engine)) {
    m_impl->cacheDir = cacheDirectory.empty() ? DefaultCacheDir() : std::move(cacheDirectory);
}

NavigationWorld::~NavigationWorld() {
    for (NavMeshAgent* a : m_impl->agents)
        a->SetCrowdIndex(-1);
}

const std::filesystem::path& NavigationWorld::cacheDirectory() const {
    return m_impl->cacheDir;
}

void NavigationWorld::SetCacheDirectory(std::filesystem::path dir) {
    m_impl->cacheDir = std::move(dir);
}

bool NavigationWorld::hasMesh() const {
    return m_impl->mesh != nullptr;
}

const NavBuildReport& NavigationWorld::lastBuild() const {
    return m_impl->report;
}

// Runs a pending build at once, so a caller need not wait for OnAfterUpdate. With nothing due it
// only tells whether a mesh is loaded.
bool NavigationWorld::EnsureMesh() {
    if (m_impl->due != nullptr)
        Build(*m_impl->due);
    return hasMesh();
}

// Replaces the mesh with one for this scene; false means that the scene has none afterwards. A
// damaged or unwritable cache costs time and a warning but does not fail the build.
bool NavigationWorld::Build(Scene& scene) {
    NavWorldImpl& w = *m_impl;
    // Cleared before the work starts, so a build that fails is not tried again every frame.
    // OnSceneActivated, also through GeometryChanged, sets it again.
    w.due = nullptr;
    Log& log = w.engine.log();
    const auto started = std::chrono::steady_clock::now();
    const NavInput input = GatherNavInput(w.engine, scene);
    w.report = NavBuildReport{};
    w.Clear();
    if (input.triangles.empty()) {
        // A scene with no geometry for the mesh passes silently; the warning is for one where
        // colliders were left out and nothing remained.
        if (input.leftOut > 0) {
            log.Warning("NavMesh for scene '" + scene.name() +
                        "': no static colliders on walkable layers are left to build on (" +
                        std::to_string(input.leftOut) +
                        " left out, see above); the scene has no navigation mesh");
        }
        return false;
    }
    // The file is named after the input's hash, so changed input looks for another file instead of
    // loading an outdated one.
    w.report.hash = input.Hash();
    w.report.cacheFile = w.cacheDir / (Hex(w.report.hash) + ".navmesh");
    const CacheFile found = Look(w.report.cacheFile);
    bool useCache = found != CacheFile::NotAFile;
    if (!useCache) {
        w.WarnOnce(w.report.cacheFile, "NavMesh cache " + w.report.cacheFile.string() +
                                           " is not a file; the mesh is built without the cache");
    }
    std::vector<uint8_t> file;
    // A file that cannot be read is treated like a missing one: the mesh is built without a
    // warning and is not reported as damaged.
    if (found == CacheFile::File && ReadFile(w.report.cacheFile, file)) {
        NavTileSet tiles;
        std::string error;
        // Load sees only tiles that Decode accepted. If it still refuses them it has cleared the
        // mesh, and the block below builds a new one.
        if (NavMeshCache::Decode(file, w.report.hash, tiles, error) && w.Load(tiles)) {
            w.report.fromCache = true;
        } else {
            if (error.empty())
                error = "Detour refused the tile";
            log.Warning("NavMesh cache " + w.report.cacheFile.string() + ": " + error +
                        "; rebuilding");
            w.report.rebuiltDamagedCache = true;
        }
    }
    if (!w.report.fromCache) {
        NavTileSet tiles;
        std::string error;
        w.report.threads = NavBuildThreads();
        if (!BuildNavTiles(input, w.report.threads, tiles, error) || !w.Load(tiles)) {
            log.Warning("NavMesh for scene '" + scene.name() +
                        "': " + (error.empty() ? "Detour refused the tile" : error));
            return false;
        }
        // The cache keeps the tiles as built, islands open: which are closed depends on where
        // the agents stand this time, not on the geometry the file is named after.
        if (useCache) {
            const std::string why =
                WriteFile(w.report.cacheFile, NavMeshCache::Encode(w.report.hash, w.Tiles()));
            // The mesh is already loaded, so a failed write only warns, once per directory.
            if (!why.empty()) {
                w.WarnOnce(w.cacheDir, "NavMesh cache directory " + w.cacheDir.string() + ": " +
                                           why + "; meshes are built at every load");
            }
        }
    }
    // Runs for cached and fresh tiles alike, since the file holds them with no islands closed.
    w.report.closedPolygons = w.CloseIslands(input.seeds);
    for (const dtMeshTile* t : w.LoadedTiles()) {
        ++w.report.tiles;
        w.report.polygons += t->header->polyCount;
    }
    w.report.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    w.engine.events().Emit({{"ev", "navmesh"},
                            {"scene", scene.name()},
                            {"polygons", w.report.polygons},
                            {"tiles", w.report.tiles},
                            {"closed", w.report.closedPolygons},
                            {"cached", w.report.fromCache},
                            {"ms", w.report.milliseconds}});
    return true;
}

// Finds the nearest mesh point within maxDistance on a polygon whose flags share a bit with
// areaMask. `hit` is reset first, so after a false return it holds no old result.
bool NavigationWorld::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance,
                                     int areaMask) {
    hit = NavMeshHit{};
    EnsureMesh();
    // Written as a negation so that a distance that is not a number is refused along with zero and
    // negative ones.
    if (!m_impl->query || !(maxDistance > 0))
        return false;
    dtQueryFilter f;
    // Flag bits correspond to area bits: kNavAllAreas (-1) becomes 0xFFFF, and 1 << kNavAreaJump
    // gives 4, off-mesh links alone.
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFF));
    Vector3 on;
    const dtPolyRef ref = m_impl->Nearest(point, {maxDistance, maxDistance, maxDistance}, f, on);
    if (ref == 0)
        return false;
    const float d = Vector3::Distance(point, on);
    // The search box reaches further at its corners than maxDistance. With 2 m, a point 1.5 m away
    // in both x and z is inside the box but 2.12 m off, and is refused.
    if (d > maxDistance)
        return false;
    unsigned short flags = 0;
    m_impl->mesh->getPolyFlags(ref, &flags);
    hit = NavMeshHit{on, d, flags, true};
    return true;
}

// Draws what is loaded and does not start a pending build, so nothing appears until one has run.
void NavigationWorld::DrawDebug(DebugDraw& draw) const {
    if (!m_impl->mesh)
        return;
    for (const dtMeshTile* t : m_impl->LoadedTiles())
        DrawTile(draw, *t);
    for (NavMeshAgent* a : m_impl->agents) {
        if (!m_impl->crowd || a->crowdIndex() < 0)
            continue;
        const dtCrowdAgent* ag = m_impl->crowd->getAgent(a->crowdIndex());
        Vector3 from{ag->npos[0], ag->npos[1], ag->npos[2]};
        // The crowd keeps only the next few corners, so the white line may end before the
        // destination.
        for (int k = 0; k < ag->ncorners; ++k) {
            const Vector3 to{ag->cornerVerts[k * 3], ag->cornerVerts[k * 3 + 1],
                             ag->cornerVerts[k * 3 + 2]};
            draw.Line(from, to, Color::White());
            from = to;
        }
    }
}

// Only marks the scene, so several changes before the next EnsureMesh cost one build. The old mesh
// goes at once, so no query is answered from outdated geometry.
void NavigationWorld::OnSceneActivated(Scene& scene) {
    m_impl->Clear();
    m_impl->due = &scene;
}

void NavigationWorld::GeometryChanged() {
    if (Scene* scene = m_impl->engine.activeScene())
        OnSceneActivated(*scene);
}

// A due scene must be forgotten here, or a later EnsureMesh would build from a pointer to an
// unloaded scene. The mesh is dropped only if it belongs to the active scene.
void NavigationWorld::OnSceneUnloading(Scene& scene) {
    if (m_impl->due == &scene)
        m_impl->due = nullptr;
    if (&scene == m_impl->engine.activeScene())
        m_impl->Clear();
}

// A due mesh is built even while game time stands still, but the crowd moves only for a positive
// time step. Agents read their positions after the crowd has moved, so the order of the two steps
// matters.
void NavigationWorld::OnAfterUpdate() {
    EnsureMesh();
    const float dt = m_impl->engine.time().deltaTime;
    if (!m_impl->crowd || dt <= 0)
        return;
    m_impl->crowd->update(dt, nullptr);
    // The loop walks a copy, so an agent added to or removed from the list during a call cannot
    // invalidate its iterators.
    const std::vector<NavMeshAgent*> agents = m_impl->agents;
    for (NavMeshAgent* a : agents)
        a->AfterCrowdUpdate(dt);
}

// Without a mesh JoinCrowd does nothing, and being in the list is what lets Load add the agent
// later.
void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    m_impl->agents.push_back(&agent);
    m_impl->JoinCrowd(agent);
}

// Clear, Load and the update loop reach agents through this list, so a disabled agent must leave
// it as well as the crowd. Removing one that is not listed changes nothing.
void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    m_impl->LeaveCrowd(agent);
    auto& v = m_impl->agents;
    v.erase(std::remove(v.begin(), v.end(), &agent), v.end());
}

}  // namespace platform
