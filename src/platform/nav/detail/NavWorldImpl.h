#pragma once

// The Detour side of the navigation world. Never included from a public header.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavigationWorld.h"

namespace platform {

class Engine;
class NavMeshAgent;
class Scene;

struct DetourFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
template <class T>
using DtPtr = std::unique_ptr<T, DetourFree>;

struct NavWorldImpl {
    explicit NavWorldImpl(Engine& e) : engine(e) {}
    Engine& engine;
    std::filesystem::path cacheDir;
    NavBuildReport report;
    DtPtr<dtNavMesh> mesh;
    DtPtr<dtNavMeshQuery> query;
    DtPtr<dtCrowd> crowd;
    dtQueryFilter filter;  // open polygons of every area
    std::vector<NavMeshAgent*> agents;
    Scene* due = nullptr;          // activated, its mesh not built yet
    std::set<std::string> warned;  // cache paths already warned about
    NavTileSet grid;               // of the loaded mesh: its origin and tile size (no data)

    // Logs `text` the first time a problem with `about` is seen, so a broken cache place is
    // reported once, not at every scene load.
    void WarnOnce(const std::filesystem::path& about, const std::string& text);

    // Loads the tiles into a fresh mesh, query and crowd; false when Detour refuses them.
    bool Load(const NavTileSet& tiles);
    // The mesh's tiles as they are now (closed polygons closed), in the order loaded.
    NavTileSet Tiles() const;
    // The loaded tiles, in the order loaded.
    std::vector<const dtMeshTile*> LoadedTiles() const;
    void Clear();
    // Closes polygons that no seed reaches; returns how many.
    int CloseIslands(const std::vector<Vector3>& seeds);
    // The nearest open polygon within `extents` of p.
    dtPolyRef Nearest(Vector3 p, Vector3 extents, const dtQueryFilter& f, Vector3& onMesh) const;
    void JoinCrowd(NavMeshAgent& agent);
    void LeaveCrowd(NavMeshAgent& agent);
};

inline const float* Ptr(const Vector3& v) {
    return &v.x;
}

}  // namespace platform
