/*
 * Answers navigation queries through the engine's NavigationWorld, and returns false when the
 * engine has none. CalculatePath snaps both ends to the mesh, has Detour find a corridor of
 * polygons between them, then pulls that corridor into straight corners.
 */
#include "platform/nav/NavMesh.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/nav/detail/NavWorldImpl.h"

namespace platform::NavMesh {

bool SamplePosition(Engine& engine, Vector3 point, NavMeshHit& hit, float maxDistance,
                    int areaMask) {
    NavigationWorld* w = engine.GetSubsystem<NavigationWorld>();
    return w != nullptr && w->SamplePosition(point, hit, maxDistance, areaMask);
}

bool CalculatePath(Engine& engine, Vector3 from, Vector3 to, std::vector<Vector3>& corners,
                   bool& partial) {
    // The outputs are reset first, so a call that fails early does not leave an older path behind.
    corners.clear();
    partial = false;
    NavigationWorld* w = engine.GetSubsystem<NavigationWorld>();
    // EnsureMesh comes before any use of impl.query, and a false result ends the call.
    if (w == nullptr || !w->EnsureMesh())
        return false;
    NavWorldImpl& impl = w->impl();
    const Vector3 extents{2, 4, 2};
    Vector3 start, end;
    const dtPolyRef startRef = impl.Nearest(from, extents, impl.filter, start);
    const dtPolyRef endRef = impl.Nearest(to, extents, impl.filter, end);
    // A reference of 0 means no polygon was found near that point.
    if (startRef == 0 || endRef == 0)
        return false;
    dtPolyRef polys[kMaxPathPolygons];
    int count = 0;
    const dtStatus found = impl.query->findPath(startRef, endRef, Ptr(start), Ptr(end),
                                                &impl.filter, polys, &count, kMaxPathPolygons);
    if (dtStatusFailed(found) || count == 0)
        return false;
    // Detour reports success even when the goal cannot be reached; the corridor then ends at the
    // polygon that came closest to it.
    if (polys[count - 1] != endRef) {
        // The search stopped short: walk to the nearest point of the last polygon it reached.
        partial = true;
        // Detour writes three floats from &end.x on, so Vector3 must keep x, y and z side by side.
        impl.query->closestPointOnPoly(polys[count - 1], Ptr(to), &end.x, nullptr);
    }
    float points[kMaxPathCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(impl.query->findStraightPath(Ptr(start), Ptr(end), polys, count, points,
                                                    nullptr, nullptr, &cornerCount,
                                                    kMaxPathCorners))) {
        return false;
    }
    partial = partial || dtStatusDetail(found, DT_PARTIAL_RESULT);
    // The points are packed as x, y, z triples: corner 2 is read from points[6] to points[8].
    for (int i = 0; i < cornerCount; ++i)
        corners.push_back({points[i * 3], points[i * 3 + 1], points[i * 3 + 2]});
    return !corners.empty();
}

}  // namespace platform::NavMesh
