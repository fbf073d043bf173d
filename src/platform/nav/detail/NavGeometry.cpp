#include <cmath>

#include "platform/core/Engine.h"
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
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int k = 0; k < 3; ++k) {
        for (int s = -1; s <= 1; s += 2) {
            Vector3 u = axes[(k + 1) % 3] * h[(k + 1) % 3];
            Vector3 v = axes[(k + 2) % 3] * h[(k + 2) % 3];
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

bool IsStatic(const Collider& c) {
    if (c.isTrigger() || dynamic_cast<const CharacterController*>(&c) != nullptr)
        return false;
    const Rigidbody* rb = c.gameObject().GetComponentInParent<Rigidbody>();
    return rb == nullptr || rb->isKinematic();
}

void AddCollider(NavInput& in, const Collider& c) {
    const Transform& t = c.transform();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        AddBox(in, t, c.center(), box->size());
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        AddBox(in, t, c.center(), Vector3::One() * (2 * sphere->radius()));
    } else if (const auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        Vector3 size = Vector3::One() * (2 * cap->radius());
        size[cap->direction()] = std::max(cap->height(), 2 * cap->radius());
        AddBox(in, t, c.center(), size);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        const auto& v = mesh->vertices();
        const auto& tri = mesh->triangles();
        const int n = static_cast<int>(v.size());
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            if (tri[i] < 0 || tri[i + 1] < 0 || tri[i + 2] < 0 || tri[i] >= n || tri[i + 1] >= n ||
                tri[i + 2] >= n)
                continue;
            in.AddTriangle(t.TransformPoint(v[tri[i]]), t.TransformPoint(v[tri[i + 1]]),
                           t.TransformPoint(v[tri[i + 2]]));
        }
    }
}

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

void NavInput::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    const int base = static_cast<int>(vertices.size() / 3);
    for (const Vector3& p : {a, b, c})
        vertices.insert(vertices.end(), {p.x, p.y, p.z});
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

uint64_t NavInput::Hash() const {
    uint64_t h = NavMeshCache::Hash(&settings, sizeof settings);
    h = NavMeshCache::Hash(vertices.data(), vertices.size() * sizeof(float), h);
    h = NavMeshCache::Hash(triangles.data(), triangles.size() * sizeof(int), h);
    for (const NavLink& l : links) {
        const float f[8] = {l.start.x, l.start.y, l.start.z, l.end.x,
                            l.end.y,   l.end.z,   l.radius,  l.biDirectional ? 1.0f : 0.0f};
        h = NavMeshCache::Hash(f, sizeof f, h);
    }
    for (const Vector3& s : seeds)
        h = NavMeshCache::Hash(&s, sizeof s, h);
    const uint32_t version = NavMeshCache::kVersion;
    return NavMeshCache::Hash(&version, sizeof version, h);
}

NavInput GatherNavInput(Engine& engine, const Scene& scene) {
    NavInput in;
    const std::vector<NavMeshSettings*> settings = InScene<NavMeshSettings>(engine, scene);
    if (!settings.empty()) {
        const NavMeshSettings& s = *settings.front();
        in.settings = {s.agentRadius,
                       s.agentHeight,
                       s.agentClimb,
                       s.agentSlope,
                       s.cellSize,
                       s.cellHeight,
                       static_cast<uint32_t>(s.walkableLayers)};
        in.seeds = s.seedPoints;
    }
    for (Collider* c : InScene<Collider>(engine, scene)) {
        if (!c->isActiveAndEnabled() || !IsStatic(*c))
            continue;
        if (((in.settings.walkableLayers >> c->gameObject().layer()) & 1u) == 0)
            continue;
        AddCollider(in, *c);
    }
    for (OffMeshLink* l : InScene<OffMeshLink>(engine, scene)) {
        in.links.push_back({l->start(), l->end(), l->radius, l->biDirectional});
    }
    for (NavMeshAgent* a : InScene<NavMeshAgent>(engine, scene)) {
        if (a->isActiveAndEnabled())
            in.seeds.push_back(a->transform().position());
    }
    return in;
}

}  // namespace platform
