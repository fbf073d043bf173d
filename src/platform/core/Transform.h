#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

// Position, rotation and scale of a game object relative to its parent, and its place in the
// hierarchy. World values are computed from the chain of parents on demand.
class Transform : public Component {
public:
    Transform* parent() const { return m_parent; }
    // Re-parents, keeping the world position and rotation when worldPositionStays (else the
    // local values). nullptr makes it a root of its scene. Re-parenting may change whether the
    // object is active in the hierarchy.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();

    const std::vector<Transform*>& children() const { return m_children; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Direct child with this name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p) { m_localPosition = p; }
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion q) { m_localRotation = q; }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s) { m_localScale = s; }
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { m_localRotation = Quaternion::Euler(e); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const {
        return Quaternion::Inverse(rotation()) * d;
    }

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());

private:
    friend class Engine;
    friend class GameObject;
    void DetachChild(Transform* child);

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
};

}  // namespace platform
