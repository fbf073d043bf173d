#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/render/Ray.h"

namespace platform {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A perspective view from its object's position along its forward axis. Enabled cameras draw
// in order of `depth` (lower first); a camera that clears only depth and sees other layers
// draws a held weapon over the world. A camera with a targetTexture draws into that named
// texture instead of the screen; an Image whose sprite is "rt:<name>" shows it (a minimap).
//
// Screen points are in pixels with the origin at the bottom-left; viewport points are the
// same in 0..1. The z of a screen or viewport point is a distance in metres along the camera's
// forward axis.
class Camera : public Behaviour {
public:
    float fieldOfView = 60;      // vertical, in degrees [Limit: (0, 180)]
    float nearClipPlane = 0.3f;  // metres [Limit: > 0]
    float farClipPlane = 1000;   // metres [Limit: > nearClipPlane]
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0;                     // draw order among cameras
    uint32_t cullingMask = 0xffffffffu;  // bit i set = objects on layer i are drawn
    std::string targetTexture;           // "" = the screen
    int targetWidth = 256;               // pixels of the target texture [Limit: 1..4096]
    int targetHeight = 256;

    // Size of what the camera draws into, in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // A unit ray from the near plane through a screen point (z ignored).
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ViewportPointToRay(Vector3 viewportPoint) const;
    // Screen pixels of a world point; z = metres in front of the camera (negative = behind).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
    // The world point at viewport (x, y) and z metres in front of the camera.
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

    // Sets cullingMask from layer names (unknown names are left out, with a warning).
    void SetCullingLayers(std::vector<std::string> layers);

    // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
    static Camera* main(const Engine& engine);

    static void Reflect(TypeBuilder<Camera>& t) {
        t.Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("clearFlags", &Camera::clearFlags)
            .Field("backgroundColor", &Camera::backgroundColor)
            .Field("depth", &Camera::depth)
            .Field("cullingMask", &Camera::cullingMask)
            .Property("cullingLayers", &Camera::SetCullingLayers)
            .Field("targetTexture", &Camera::targetTexture)
            .Field("targetWidth", &Camera::targetWidth)
            .Field("targetHeight", &Camera::targetHeight);
    }
};

}  // namespace platform
