/*
 * Turns a scene's static colliders, settings, off-mesh links and agents into one NavInput of
 * world-space triangles, and hashes that input. GatherNavInput sets the order: settings come first
 * because their layer mask picks the colliders, then each collider becomes a Piece with its own
 * bounds, and the pieces are joined and bounded last, once the seeds and links are known. A
 * collider, link or seed point past a limit is logged and left out, and a bad setting falls back
 * to its default, so one faulty object does not stop the gathering.
 */
#include <cmath>
#include <sstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/OffMeshLink.h"
#include "platform/nav/detail/NavInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

namespace {

// Six faces, each wound so that its front faces out (its cross product points out).
void AddBox(NavInput& in, const Transform& t, Vector3 center, Vector3 size) {
    // Half extents along the collider's local axes. Corners are built locally and only then sent
    // through TransformPoint, so a rotated box keeps its shape instead of growing into an
    // axis-aligned one.
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int k = 0; k < 3; ++k) {
        for (int s = -1; s <= 1; s += 2) {
            Vector3 u = axes[(k + 1) % 3] * h[(k + 1) % 3];
            Vector3 v = axes[(k + 2) % 3] * h[(k + 2) % 3];
            // On the positive side u cross v points along axes[k]; swapping them on the negative
            // side reverses the winding, so that face points out too. For k = 1, s = 1 (the top),
            // u runs along Forward and v along Right, and their cross product is Up.
            if (s < 0)
                std::swap(u, v);
            const Vector3 c = center + axes[k] * (h[k] * static_cast<float>(s));
            const Vector3 a = t.TransformPoint(c - u - v), b = t.TransformPoint(c + u - v);
            const Vector3 d = t.TransformPoint(c + u + v), e = t.TransformPoint(c - u + v);
            in.AddTriangle(a, b, d);
            in.AddTriangle(a, d, e);
        }
    }
}

// A Rigidbody on a parent rules the collider out as well, since the child is carried along with
// it.
bool IsStatic(const Collider& c) {
    if (c.isTrigger() || dynamic_cast<const CharacterController*>(&c) != nullptr)
        return false;
    // A body of its own, kinematic or not, moves (a car on its loop, the player): it is no
    // part of the ground the mesh is built on.
    return c.gameObject().GetComponentInParent<Rigidbody>() == nullptr;
}

// Spheres and capsules go in as the boxes that enclose them. A collider of a type not tested here
// adds no triangles, which Usable turns into a quiet false.
void AddCollider(NavInput& in, const Collider& c) {
    const Transform& t = c.transform();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        AddBox(in, t, c.center(), box->size());
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        AddBox(in, t, c.center(), Vector3::One() * (2 * sphere->radius()));
    } else if (const auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        Vector3 size = Vector3::One() * (2 * cap->radius());
        // The length is never less than the diameter: with radius 0.5, a height of 2 gives 2 along
        // the direction axis, while a height of 0.6 gives 1.
        size[cap->direction()] = std::max(cap->height(), 2 * cap->radius());
        AddBox(in, t, c.center(), size);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        const auto& v = mesh->vertices();
        const auto& tri = mesh->triangles();
        const int n = static_cast<int>(v.size());
        // An incomplete last triple is ignored (with 5 indices only the first 3 are read), and a
        // triangle with an index outside the vertices is skipped alone, which keeps the reads in
        // range and the rest of the mesh in.
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            if (tri[i] < 0 || tri[i + 1] < 0 || tri[i + 2] < 0 || tri[i] >= n || tri[i + 1] >= n ||
                tri[i + 2] >= n)
                continue;
            in.AddTriangle(t.TransformPoint(v[tri[i]]), t.TransformPoint(v[tri[i + 1]]),
                           t.TransformPoint(v[tri[i + 2]]));
        }
    }
}

// One collider's triangles and their bounds, world metres.
struct Piece {
    // Indices count from this piece's own first vertex; Append shifts them when the pieces are
    // joined.
    NavInput triangles;
    // The box starts inside out, so the first point merged in sets both min and max.
    Vector3 min{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    Vector3 max{-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
    bool rejected = false;  // past a limit (and reported)
};

// A number as people write it (0.2, not 0.200000).
std::string Num(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string Text(Vector3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

std::string Where(const Scene& scene, const GameObject& o) {
    return "NavMesh: scene '" + scene.name() + "', object '" + o.path() + "'";
}

bool InWorld(Vector3 p) {
    for (int k = 0; k < 3; ++k) {
        if (!(std::fabs(p[k]) <= kNavWorldExtent))  // NaN fails too
            return false;
    }
    return true;
}

// Builds the collider's triangles; false (with one error naming it) when it is past a limit.
bool Usable(const Collider& c, Piece& piece, const Scene& scene, Log& log) {
    // Tested before any triangle is made. The negated comparison catches NaN, isfinite catches
    // infinity, and fabs lets a mirrored (negative) scale through.
    const Vector3 scale = c.transform().lossyScale();
    for (int k = 0; k < 3; ++k) {
        if (!(std::fabs(scale[k]) >= kNavMinScale) || !std::isfinite(scale[k])) {
            log.Error(Where(scene, c.gameObject()) + ": scale " + Text(scale) +
                      " is zero, too small or not a number on an axis; left out of the "
                      "navigation mesh");
            piece.rejected = true;
            return false;
        }
    }
    AddCollider(piece.triangles, c);
    const std::vector<float>& v = piece.triangles.vertices;
    // Three floats make one point. A single point out of range rejects the whole collider, and the
    // caller then drops the piece with whatever it already holds.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector3 p{v[i], v[i + 1], v[i + 2]};
        if (!InWorld(p)) {
            log.Error(Where(scene, c.gameObject()) + ": geometry at " + Text(p) +
                      " lies outside the navigation world (" + Num(kNavWorldExtent) +
                      " m from the origin on an axis); left out of the navigation mesh");
            piece.rejected = true;
            return false;
        }
        piece.min = Vector3::Min(piece.min, p);
        piece.max = Vector3::Max(piece.max, p);
    }
    // A collider without triangles also gives false, but with `rejected` still unset: no error is
    // logged and leftOut does not count it.
    return !v.empty();
}

// Settings out of their limits fall back to the defaults, with one error each.
void CheckSettings(NavBuildSettings& s, const std::string& where, Log& log) {
    const NavBuildSettings d;
    struct Value {
        const char* name;
        float* value;
        float fallback;
        float lo;
        bool zeroAllowed;
    };
    // Each row points into s, so a fallback is written in place. A cellSize of 0 fails while an
    // agentClimb of 0 passes; agentSlope alone also has an upper limit, 90 included.
    const Value values[] = {
        {"agentRadius", &s.agentRadius, d.agentRadius, 0, false},
        {"agentHeight", &s.agentHeight, d.agentHeight, 0, false},
        {"agentClimb", &s.agentClimb, d.agentClimb, 0, true},
        {"agentSlope", &s.agentSlope, d.agentSlope, 0, true},
        {"cellSize", &s.cellSize, d.cellSize, 0, false},
        {"cellHeight", &s.cellHeight, d.cellHeight, 0, false},
    };
    for (const Value& v : values) {
        const float x = *v.value;
        const bool ok = std::isfinite(x) && (x > v.lo || (v.zeroAllowed && x == v.lo)) &&
                        (v.value != &s.agentSlope || x <= 90);
        if (ok)
            continue;
        log.Error(where + ": " + v.name + " " + Num(x) + " is out of its limits; " +
                  Num(v.fallback) + " used");
        *v.value = v.fallback;
    }
}

void Append(NavInput& in, const NavInput& part) {
    // Number of vertices already in `in`, taken before the insert. After one box (36 vertices) the
    // next piece's index 0 becomes 36.
    const int base = static_cast<int>(in.vertices.size() / 3);
    in.vertices.insert(in.vertices.end(), part.vertices.begin(), part.vertices.end());
    for (int i : part.triangles)
        in.triangles.push_back(base + i);
}

// Whether a's footprint (x and z) holds b's.
bool Holds(const Piece& a, Vector3 bmin, Vector3 bmax) {
    return a.min.x <= bmin.x && a.min.z <= bmin.z && a.max.x >= bmax.x && a.max.z >= bmax.z;
}

// The whole geometry; or, when one piece's footprint holds all the others', the others with
// the seeds and links and a margin, cut to the geometry.
void SetBounds(NavInput& in, const std::vector<Piece>& pieces) {
    if (pieces.empty())
        return;
    Vector3 lo = pieces[0].min, hi = pieces[0].max;
    size_t largest = 0;
    for (size_t i = 1; i < pieces.size(); ++i) {
        lo = Vector3::Min(lo, pieces[i].min);
        hi = Vector3::Max(hi, pieces[i].max);
        const auto area = [](const Piece& p) { return (p.max.x - p.min.x) * (p.max.z - p.min.z); };
        // The strict comparison keeps the earlier piece when two footprints are equal.
        if (area(pieces[i]) > area(pieces[largest]))
            largest = i;
    }
    in.boundsMin = lo;
    in.boundsMax = hi;
    if (pieces.size() < 2)
        return;
    Vector3 restMin{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    Vector3 restMax = -restMin;
    const auto add = [&](Vector3 p) {
        restMin = Vector3::Min(restMin, p);
        restMax = Vector3::Max(restMax, p);
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i == largest)
            continue;
        add(pieces[i].min);
        add(pieces[i].max);
    }
    // Only the pieces decide whether the bounds are cut; seeds and links join afterwards and can
    // only widen the cut area. Two rooms side by side fail this test and keep the full bounds.
    if (!Holds(pieces[largest], restMin, restMax))
        return;
    for (const Vector3& s : in.seeds)
        add(s);
    for (const NavLink& l : in.links) {
        add(l.start);
        add(l.end);
    }
    const Vector3 margin{kNavLevelMargin, 0, kNavLevelMargin};
    // A slab from x = -500 to 500 under a level from -5 to 5 gives -5 minus the margin to 5 plus
    // the margin, clamped so that it never passes the slab's edge.
    in.boundsMin = Vector3::Max(lo, restMin - margin);
    in.boundsMax = Vector3::Min(hi, restMax + margin);
    // Height is not cut: the full y range of all pieces, the largest included, is put back.
    in.boundsMin.y = lo.y;
    in.boundsMax.y = hi.y;
}

// Keeps just the components whose object belongs to this very scene. The pointers are borrowed, so
// they are good only while the components live.
template <class T>
std::vector<T*> InScene(Engine& engine, const Scene& scene) {
    std::vector<T*> out;
    for (T* c : engine.FindObjectsOfType<T>()) {
        if (c->gameObject().scene() == &scene)
            out.push_back(c);
    }
    return out;
}

}  // namespace

// Vertices are not shared between triangles, so a box adds 36 of them for its 12 triangles.
void NavInput::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    const int base = static_cast<int>(vertices.size() / 3);
    for (const Vector3& p : {a, b, c})
        vertices.insert(vertices.end(), {p.x, p.y, p.z});
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

uint64_t NavInput::Hash() const {
    // Each call takes the previous result, chaining all parts into one key. The settings are
    // hashed as raw bytes, so a pointer or padding in that struct could give equal settings
    // different keys.
    uint64_t h = NavMeshCache::Hash(&settings, sizeof settings);
    h = NavMeshCache::Hash(&boundsMin, sizeof boundsMin, h);
    h = NavMeshCache::Hash(&boundsMax, sizeof boundsMax, h);
    h = NavMeshCache::Hash(vertices.data(), vertices.size() * sizeof(float), h);
    h = NavMeshCache::Hash(triangles.data(), triangles.size() * sizeof(int), h);
    for (const NavLink& l : links) {
        // Copied into plain floats so that no padding bytes of NavLink reach the hash.
        const float f[8] = {l.start.x, l.start.y, l.start.z, l.end.x,
                            l.end.y,   l.end.z,   l.radius,  l.biDirectional ? 1.0f : 0.0f};
        h = NavMeshCache::Hash(f, sizeof f, h);
    }
    // Not the seeds: they only choose which islands close, after the tiles are read.
    const uint32_t version = NavMeshCache::kVersion;
    return NavMeshCache::Hash(&version, sizeof version, h);
}

NavInput GatherNavInput(Engine& engine, const Scene& scene) {
    NavInput in;
    Log& log = engine.log();
    const std::vector<NavMeshSettings*> settings = InScene<NavMeshSettings>(engine, scene);
    if (!settings.empty()) {
        // The first settings component found is used and others are ignored; with none,
        // in.settings keeps its defaults.
        const NavMeshSettings& s = *settings.front();
        // Filled by position, so this order must match the field order of NavBuildSettings.
        in.settings = {s.agentRadius,
                       s.agentHeight,
                       s.agentClimb,
                       s.agentSlope,
                       s.cellSize,
                       s.cellHeight,
                       static_cast<uint32_t>(s.walkableLayers)};
        CheckSettings(in.settings, Where(scene, s.gameObject()), log);
        for (const Vector3& p : s.seedPoints) {
            if (InWorld(p))
                in.seeds.push_back(p);
            else
                log.Error(Where(scene, s.gameObject()) + ": seed point " + Text(p) +
                          " is outside the navigation world; left out");
        }
    }
    std::vector<Piece> pieces;
    for (Collider* c : InScene<Collider>(engine, scene)) {
        if (!c->isActiveAndEnabled() || !IsStatic(*c))
            continue;
        // One bit per layer: an object on layer 3 needs bit 3 (value 8) set in walkableLayers.
        if (((in.settings.walkableLayers >> c->gameObject().layer()) & 1u) == 0)
            continue;
        Piece piece;
        if (!Usable(*c, piece, scene, log)) {
            in.leftOut += piece.rejected ? 1 : 0;
            continue;
        }
        pieces.push_back(std::move(piece));
    }
    for (OffMeshLink* l : InScene<OffMeshLink>(engine, scene)) {
        // The negated test turns away NaN as well as negative radii; infinity needs the isfinite
        // check.
        if (!InWorld(l->start()) || !InWorld(l->end()) || !(l->radius >= 0) ||
            !std::isfinite(l->radius)) {
            log.Error(Where(scene, l->gameObject()) +
                      ": off-mesh link ends outside the navigation world (or a bad radius); "
                      "left out");
            continue;
        }
        in.links.push_back({l->start(), l->end(), l->radius, l->biDirectional});
    }
    for (NavMeshAgent* a : InScene<NavMeshAgent>(engine, scene)) {
        // Active agents act as seeds next to the settings' seed points. One outside the world is
        // skipped without an error.
        if (a->isActiveAndEnabled() && InWorld(a->transform().position()))
            in.seeds.push_back(a->transform().position());
    }
    for (const Piece& p : pieces)
        Append(in, p.triangles);
    // Must come after the seeds and links are filled in, because the cut bounds are widened to
    // take them in.
    SetBounds(in, pieces);
    return in;
}

}  // namespace platform
