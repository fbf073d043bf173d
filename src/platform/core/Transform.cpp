/*
 * Keeps a tree in which each node stores only local position, rotation and scale, and works out
 * world values by walking up the parents. World setters convert back through the parent into local
 * values, so moving a parent moves its children without an update pass, while the cost of a world
 * read grows with depth. SetParent keeps both ends of a link in step: the child's parent pointer
 * and its entry in the parent's child list or the scene's root list.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"

namespace platform {

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent != nullptr)
        t = t->m_parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return m_children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings =
        m_parent ? m_parent->m_children : gameObject().scene()->m_roots;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // An object missing from the list also reports 0, the same as the first sibling.
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& siblings =
        m_parent ? m_parent->m_children : gameObject().scene()->m_roots;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end())
        return;
    siblings.erase(it);
    // Clamped after the erase, so the limit is the count of the other siblings: among four, both 3
    // and 9 mean last place.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// Takes the first match at each level and does not go back to try a later sibling of the same
// name. Empty parts are skipped, so "/a//b" equals "a/b", and an empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty())
            continue;
        const Transform* next = nullptr;
        for (Transform* child : current->m_children) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChild(Transform* child) {
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent || parent == this)
        return;
    // The batch frees the objects it collected; a child joining one now would be left behind.
    VANTAGE_ASSERT(parent == nullptr || !parent->gameObject().m_dying,
                   "SetParent under an object that is being destroyed");
    for (Transform* p = parent; p != nullptr; p = p->m_parent) {
        if (p == this)
            return;  // would make a cycle
    }
    // Read before relinking, since afterwards the same calls would go through the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    Engine& engine = gameObject().engine();
    if (m_parent != nullptr) {
        m_parent->DetachChild(this);
    } else if (Scene* scene = gameObject().scene()) {
        auto& roots = scene->m_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    m_parent = parent;
    if (parent != nullptr) {
        parent->m_children.push_back(this);
        engine.MoveRootToScene(gameObject(), parent->gameObject().scene());
    } else {
        gameObject().scene()->m_roots.push_back(this);
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Scale is divided per axis: world scale 2 under a parent scale of 4 gives local 0.5. On
        // an axis where the parent's scale is 0, the world value is kept to avoid dividing by
        // zero.
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::One();
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        m_localScale =
            Vector3{safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                    safeDiv(worldScale.z, parentScale.z)};
    }
    // Comes last, when the new parent link and lists are in place, because the active state in the
    // hierarchy depends on the parents.
    engine.ActivationChanged(gameObject());
}

Vector3 Transform::position() const {
    // Uses the parent's matrix, not its own, as an object's own rotation and scale do not move its
    // origin.
    return m_parent ? m_parent->localToWorldMatrix().MultiplyPoint3x4(m_localPosition)
                    : m_localPosition;
}

void Transform::SetPosition(Vector3 p) {
    m_localPosition = m_parent ? m_parent->localToWorldMatrix().Inverse().MultiplyPoint3x4(p) : p;
}

Quaternion Transform::rotation() const {
    return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quaternion q) {
    // Solves world = parent * local for local. Quaternion products do not commute, so the inverse
    // must stay on the left.
    m_localRotation = m_parent ? Quaternion::Inverse(m_parent->rotation()) * q : q;
}

Vector3 Transform::lossyScale() const {
    if (m_parent == nullptr)
        return m_localScale;
    // A per-axis product that ignores rotation, so it is only approximate when a rotated child
    // sits under a non-uniformly scaled parent.
    return Vector3::Scale(m_parent->lossyScale(), m_localScale);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    // The local matrix applies to a point first, then the parent's, up to the root.
    return m_parent ? m_parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    return localToWorldMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return worldToLocalMatrix().MultiplyPoint3x4(p);
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    // A local delta is rotated but not scaled, so its length stays in world units.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    const Quaternion r = Quaternion::Euler(eulerDegrees);
    if (worldSpace) {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // object's own axes, which needs no parent.
        SetRotation(r * rotation());
    } else {
        m_localRotation = m_localRotation * r;
    }
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 dir = worldPoint - position();
    // Points closer than about 1e-6 units give no usable direction, so the rotation is left as it
    // is.
    if (dir.sqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace platform
