/*
 * Converts points between world, viewport and screen space, and finds the main camera. The pixel
 * size sets the aspect ratio used by the projection; projection times view takes world points to
 * the viewport, and its inverse turns viewport points into rays. The screen variants only scale by
 * the pixel size and leave the rest to the viewport ones. Both matrices are rebuilt on each call,
 * so changed fields need no refresh step.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace platform {

int Camera::pixelWidth() const {
    if (!targetTexture.empty())
        return std::clamp(targetWidth, 1, 4096);
    const Renderer* r = engine().GetSubsystem<Renderer>();
    return r != nullptr ? r->screenWidth() : Renderer::kDefaultWidth;
}

int Camera::pixelHeight() const {
    if (!targetTexture.empty())
        return std::clamp(targetHeight, 1, 4096);
    const Renderer* r = engine().GetSubsystem<Renderer>();
    return r != nullptr ? r->screenHeight() : Renderer::kDefaultHeight;
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(pixelHeight(), 1));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::View(transform().position(), transform().rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    const float n = std::max(nearClipPlane, 1e-4f);
    // Keeps far beyond near so the depth range cannot collapse: near 0.3 with far 0.1 gives far
    // 0.3003.
    return Matrix4x4::Perspective(fov, aspect(), n, std::max(farClipPlane, n * 1.001f));
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    const Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).Inverse();
    const float x = v.x * 2 - 1, y = v.y * 2 - 1;
    const Vector3 nearPoint = inv.MultiplyPoint({x, y, -1});
    const Vector3 farPoint = inv.MultiplyPoint({x, y, 1});
    return Ray{nearPoint, (farPoint - nearPoint).normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
    return ViewportPointToRay(
        {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), 0});
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    const Vector4 clip = projectionMatrix() * (worldToCameraMatrix() * Vector4(p, 1));
    const float distance = Vector3::Dot(p - transform().position(), transform().forward());
    // Avoids dividing by zero for a point level with the eye. Points behind the camera still get x
    // and y, so callers must check for a negative z.
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, distance};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    const Vector3 v = WorldToViewportPoint(p);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Ray ray = ViewportPointToRay(v);
    const Vector3 eye = transform().position();
    const Vector3 dir = (ray.GetPoint(1) - eye).normalized();
    const float along = Vector3::Dot(dir, transform().forward());
    // z is depth along forward, not length along the ray, so a slanted ray goes further: with
    // along 0.5, z = 10 moves 20 metres.
    return eye + dir * (v.z / std::max(along, 1e-6f));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(
        {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z});
}

void Camera::SetCullingLayers(std::vector<std::string> layers) {
    // Replaces the old mask, so an empty list leaves no layer to draw.
    cullingMask = 0;
    for (const std::string& name : layers) {
        if (auto layer = engine().layers().Find(name)) {
            cullingMask |= 1u << *layer;
        } else {
            engine().log().Warning("Camera " + gameObject().name() + ": unknown layer \"" + name +
                                   "\"");
        }
    }
}

Camera* Camera::main(const Engine& engine) {
    Camera* first = nullptr;
    for (Camera* c : engine.Active<Camera>()) {
        if (c->CompareTag("MainCamera"))
            return c;
        // Kept as the fallback while the search for a tagged camera goes on.
        if (first == nullptr)
            first = c;
    }
    return first;
}

}  // namespace platform
