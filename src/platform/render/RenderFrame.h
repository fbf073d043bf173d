#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMesh.h"
#include "platform/ui/UIDrawList.h"

namespace platform {

// Everything one frame draws, gathered from the scene without GL; pointers are valid for
// the frame only.
struct RenderFrame {
    struct CameraView {
        Matrix4x4 view, projection;
        Vector3 position;
        CameraClearFlags clearFlags = CameraClearFlags::Skybox;
        Color background;
        uint32_t cullingMask = 0xffffffffu;
        std::string target;  // "" = screen
        int width = 0, height = 0;
    };
    struct MeshDraw {
        const Mesh* mesh = nullptr;
        uint64_t key = 0;       // stable id of the mesh's owner
        uint64_t revision = 0;  // changes when the mesh is rebuilt
        Matrix4x4 model;
        Color color;
        std::string texture;
        Vector2 textureScale{1, 1};
        bool unlit = false, castShadows = true, receiveShadows = true;
        int layer = 0;
    };
    // Every object showing one skinned mesh on one layer with the same shadow flags: drawn
    // as one instanced draw a submesh.
    struct SkinnedBatch {
        const SkinnedMesh* mesh = nullptr;
        int layer = 0;
        bool castShadows = true, receiveShadows = true;
        int instances = 0;
        std::vector<float> palette;  // instances x joints x Skinning::kFloatsPerJoint
    };
    struct Billboard {
        Vector3 position;
        float size = 0.1f;
        float rotation = 0;  // degrees
        Color color;
        bool additive = false;
        int layer = 0;
    };
    struct Sprite3D {                  // decals and projector spots: a textured quad
        Vector3 center, axisU, axisV;  // half extents along the quad's edges
        std::string sprite;
        Color color;
        int layer = 0;
    };
    struct Line {
        Vector3 a, b;
        Color color;
    };
    struct Lighting {
        bool hasLight = false;
        Vector3 direction{0.3f, -1, 0.4f};  // the way light travels
        Color color = Color::White();
        float intensity = 1;
        bool shadows = false;
        float shadowStrength = 0.8f;
        float shadowDistance = 40;
        Color ambient{0.35f, 0.38f, 0.45f, 1};
        bool fog = false;
        Color fogColor;
        float fogStart = 30, fogEnd = 160;
        Color skyTop, skyHorizon, skyGround;
    };

    std::vector<CameraView> cameras;  // in draw order: target textures first, then by depth
    std::vector<MeshDraw> meshes;
    std::vector<SkinnedBatch> skinned;
    std::vector<Billboard> billboards;
    std::vector<Sprite3D> sprites;
    std::vector<Line> lines;
    Lighting lighting;
    UIDrawList ui;
};

}  // namespace platform
