#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshHit.h"

namespace platform {

class DebugDraw;
class Engine;
class NavMeshAgent;
class Scene;
struct NavWorldImpl;

// What the last build did.
struct NavBuildReport {
    bool fromCache = false;
    bool rebuiltDamagedCache = false;
    int polygons = 0;         // in the mesh
    int tiles = 0;            // in the mesh (tiles with nothing walkable are left out)
    int threads = 0;          // workers that built it (0 when read from the cache)
    int closedPolygons = 0;   // unreachable, closed by the island rule
    double milliseconds = 0;  // build or load, wall clock
    uint64_t hash = 0;        // of the input geometry and settings
    std::filesystem::path cacheFile;
};

// The navigation mesh of the active scene (Recast/Detour inside) and its crowd of agents.
// `engine.AddSubsystem<NavigationWorld>(engine)`.
//
// The mesh of a scene is built from its static solid colliders (boxes, spheres, capsules as
// boxes, meshes; none under a Rigidbody, which moves it, kinematic or not; no triggers) on the
// walkable layers, with the scene's NavMeshSettings (or the defaults) and OffMeshLinks. A
// scene that activates is
// built when it is first needed: at the end of its first frame's Update (after every Start,
// so the level its scripts switch on is in it), or earlier when an agent asks for a path or
// SamplePosition is called. The tiles are cached under cacheDirectory by a hash of all of
// that but the seeds (below), so loading the same level again reads the file however far its
// agents moved before the mesh was asked for. A damaged cache file is rebuilt, with
// one warning naming it; a cache place that cannot be read or written warns once and the mesh
// is built without it. Geometry past the limits of NavMeshSettings.h is left out by name.
//
// The mesh is cut into square tiles kNavTileSize metres across, built at once by up to
// kNavMaxBuildThreads workers (never more than the cores the process may use); the mesh is the
// same whatever the number of workers.
//
// Cost: a build grows linearly with the area the level's geometry covers (cells of cellSize,
// times the surfaces stacked over each) and its triangles, not with the ground slab under it,
// plus a border of a few cells round every tile, divided among the workers; the island rule
// grows with the polygons. A cached load grows with the file's size.
//
// Island rule: polygons not connected (through the mesh or off-mesh links) to a seed are
// closed - seeds are NavMeshSettings::seedPoints and the agents' positions at build time (or
// at a cached load: the rule runs on the tiles read too);
// with no seed, the largest connected area (by polygon area) stays open. So the tops of boxes
// and other islands never take agents.
class NavigationWorld : public Subsystem {
public:
    // `cacheDirectory` empty: $XDG_CACHE_HOME/vantage/navmesh (or ~/.cache/vantage/navmesh).
    explicit NavigationWorld(Engine& engine, std::filesystem::path cacheDirectory = {});
    ~NavigationWorld() override;

    const std::filesystem::path& cacheDirectory() const;
    void SetCacheDirectory(std::filesystem::path dir);

    // Builds (or loads) the mesh for the scene now; true when there is a mesh afterwards.
    bool Build(Scene& scene);
    // Builds the activated scene's mesh now if it is still due; true when there is a mesh.
    bool EnsureMesh();
    bool hasMesh() const;
    const NavBuildReport& lastBuild() const;
    // The active scene's solid geometry changed after its mesh was built (a level built its
    // content from a template): the mesh is built again when next needed, as after the scene
    // activated. A mesh asked for too early (a path searched in the first frame) would
    // otherwise leave the new walls out for good.
    void GeometryChanged();

    // The nearest mesh point within `maxDistance` metres [Limit: > 0] of `point`, on a
    // polygon whose area is in `areaMask`.
    bool SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance,
                        int areaMask = kNavAllAreas);

    // Mesh polygons (blue), links (magenta) and agent paths (white).
    void DrawDebug(DebugDraw& draw) const;

    void OnSceneActivated(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    void OnAfterUpdate() override;

    // For the agents.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    NavWorldImpl& impl() const { return *m_impl; }

private:
    std::unique_ptr<NavWorldImpl> m_impl;
};

}  // namespace platform
