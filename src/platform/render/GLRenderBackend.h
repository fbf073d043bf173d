#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Frustum.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/StaticBatches.h"

namespace platform {

class GLFont;
class GLProgram;
class GLTextures;
class Window;

// Draws frames with OpenGL 3.3 core or GLES 3.0 (the window's context; shaders in its
// dialect) into an offscreen framebuffer the size of the window's drawable, then copies it to
// the window and swaps. The offscreen copy is what screenshots read, so they work the same
// with a real or an offscreen display.
//
// Skinned meshes: each is uploaded once (cached by SkinnedMesh::id, dropped after two seconds
// of frames unused), its submeshes' colours per vertex; a frame's batch puts its joint
// matrices in one float texture (a row an instance) and a pass draws the mesh once for all its
// instances in view.
//
// Cost per frame (software rasterisers are bound by the pixels they shade): each pass draws
// only the meshes inside its view (the camera's frustum, the shadow map's box), opaque ones
// nearest first so the depth test rejects hidden pixels before they are shaded; the sky fills
// only the pixels no opaque mesh covered; an overlay camera (one that clears only depth right
// after the scene's camera, the first-person weapon) is drawn first, in front, so the scene's
// pixels behind it are never shaded; the shadow map is kShadowSize square, its still casters
// drawn once: a frame whose shadow box moved across the light costs one pass over the frame's
// casters and the drawing of those reaching into the strips the box moved onto (two map copies).
// The still opaque meshes are drawn in the camera passes as StaticBatches (a few draws a cell
// of the place in place of one a mesh); the shadow pass draws meshes one by one.
class GLRenderBackend : public RenderBackend {
public:
    // Needs the window's context current. Check ok() (and `error`) after construction.
    GLRenderBackend(Window& window, std::string& error);
    ~GLRenderBackend() override;

    bool ok() const { return m_ok; }
    void Draw(const RenderFrame& frame) override;
    void KeepLastFrame(bool on) override;
    bool ReadLastFrame(FrameImage& out) override;
    int width() const override;
    int height() const override;
    bool drawsPixels() const override { return true; }
    void Finish() override;
    void CountFragments(bool on) override;
    RenderStats stats() const override { return m_stats; }
    // Draw calls the last frame made for skinned meshes (shadow pass included).
    int skinnedDrawCalls() const { return m_skinnedDrawCalls; }
    // Merging still meshes into batches (on by default); off draws every mesh on its own.
    void SetStaticBatching(bool on) override { m_static.SetEnabled(on); }

private:
    struct GpuMesh {
        unsigned int vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        uint64_t revision = 0;
        int64_t lastUsed = 0;
        Aabb bounds;                     // of the mesh's vertices, in its own space
        Matrix4x4 lastModel;             // its transform when last drawn as a shadow caster
        int64_t lastMoved = -(1 << 30);  // the frame that transform last changed
    };
    // A mesh of the frame that a pass draws, with its distance from the pass's eye.
    struct DrawItem {
        const RenderFrame::MeshDraw* draw;
        GpuMesh* gpu;
        float sqrDistance;
    };
    enum class MeshPass { Opaque, Transparent, ShadowCasters };
    struct GpuSkinnedMesh {
        unsigned int vao = 0, vbo = 0, ibo = 0;
        int64_t lastUsed = 0;
        std::vector<Aabb> jointBoxes;  // SkinnedBounds' boxes, for culling instances
        int indexCount = 0;            // every submesh's triangles: one draw a pass
    };
    struct FlatVertex {
        float x, y, z, u, v, r, g, b, a;
    };

    GpuMesh& MeshFor(const RenderFrame::MeshDraw& draw);
    // Brings the static batches up to the frame: uploads new ones, frees dissolved ones.
    void UpdateBatches(const RenderFrame& frame);
    void UploadBatch(GpuMesh& gpu, StaticBatches::Batch& batch);
    static void FreeMesh(GpuMesh& gpu);
    void EvictUnusedMeshes();
    // The meshes of `pass` on `mask` inside `view`, in m_drawList: opaque ones nearest `eye`
    // first, transparent ones farthest first (they blend over what is behind them).
    void CollectMeshes(const RenderFrame& frame, MeshPass pass, uint32_t mask, const Frustum& view,
                       Vector3 eye, int& culled);
    GpuSkinnedMesh& SkinnedMeshFor(const SkinnedMesh& mesh);
    void UploadBones(const RenderFrame& frame);
    void BindBatch(const GLProgram& program, size_t batch);
    // Binds the joint matrices of batch `batch`'s instances inside `view` (all of them, or a
    // texture of the frame's pool holding only those); returns how many there are.
    int BindVisible(const GLProgram& program, const RenderFrame& frame, size_t batch,
                    const Frustum& view);
    void DrawSkinned(const RenderFrame& frame, const RenderFrame::CameraView& camera,
                     const Matrix4x4& lightViewProj);
    void SkinnedShadows(const RenderFrame& frame, const Matrix4x4& lightViewProj);
    void SetLitUniforms(const GLProgram& program, const RenderFrame& frame,
                        const RenderFrame::CameraView& camera, const Matrix4x4& lightViewProj);
    // Where the shadow map's box stands: whole snap steps across the light (x, y) and coarse
    // steps along it (z), for a light direction and shadow range.
    struct ShadowGrid {
        int x = 0, y = 0, z = 0;
        float range = 0;
        Vector3 direction;
        bool operator==(const ShadowGrid&) const = default;
    };
    ShadowGrid ShadowGridFor(const RenderFrame& frame) const;
    static Matrix4x4 ShadowBox(const ShadowGrid& grid);
    bool StillCaster(const DrawItem& item);
    static uint64_t CasterSignature(const DrawItem& item);
    uint64_t StillSignatureInside(const RenderFrame& frame, const Matrix4x4& box);
    // Whether the mesh lies wholly inside the box across the light.
    static bool InsideBox(const DrawItem& item, const Matrix4x4& box);
    bool CanScroll(const ShadowGrid& to) const;
    void ScrollStillMap(const ShadowGrid& to, const Matrix4x4& oldBox);
    void DrawCasters(const std::vector<DrawItem>& items);
    Matrix4x4 ShadowPass(const RenderFrame& frame);
    void BindTarget(const RenderFrame::CameraView& camera);
    void Clear(const RenderFrame::CameraView& camera);
    void DrawOpaque(const RenderFrame& frame, const RenderFrame::CameraView& camera,
                    const Matrix4x4& lightViewProj);
    void DrawSeeThrough(const RenderFrame& frame, const RenderFrame::CameraView& camera,
                        const Matrix4x4& lightViewProj);
    void DrawCamera(const RenderFrame& frame, const RenderFrame::CameraView& camera,
                    const Matrix4x4& lightViewProj);
    // `over` clears only depth and draws right after `under` into the same target: it shows
    // in front of everything `under` drew.
    static bool IsOverlay(const RenderFrame::CameraView& under,
                          const RenderFrame::CameraView& over);
    void DrawWithOverlay(const RenderFrame& frame, const RenderFrame::CameraView& under,
                         const RenderFrame::CameraView& over, const Matrix4x4& lightViewProj);
    void SetDepthRange(float nearValue, float farValue);
    void DrawSky(const RenderFrame& frame, const RenderFrame::CameraView& camera);
    void DrawMeshes(const RenderFrame& frame, const RenderFrame::CameraView& camera,
                    const Matrix4x4& lightViewProj, bool transparent);
    void DrawEffects(const RenderFrame& frame, const RenderFrame::CameraView& camera);
    void DrawUI(const RenderFrame& frame);
    void DrawFlat(const std::vector<FlatVertex>& vertices, unsigned int texture, bool alphaOnly,
                  const Matrix4x4& mvp, unsigned int mode);
    void Present();
    void ReadBackBuffer(FrameImage& out) const;

    Window& m_window;
    bool m_ok = false;
    std::unique_ptr<GLProgram> m_lit, m_litTextured, m_shadow, m_sky, m_flat, m_skinned,
        m_skinnedShadow;
    std::unique_ptr<GLTextures> m_textures;
    std::unique_ptr<GLFont> m_font;
    std::map<uint64_t, GpuMesh> m_meshes;
    std::map<uint64_t, GpuSkinnedMesh> m_skinnedMeshes;
    StaticBatches m_static;
    std::map<uint64_t, GpuMesh> m_batchMeshes;        // by batch group, world-space vertices
    std::vector<unsigned int> m_boneTextures;         // one a batch of the frame
    std::vector<std::vector<Aabb>> m_instanceBounds;  // a batch's instances, in world space
    std::vector<unsigned int> m_visibleBoneTextures;  // the frame's pool for culled batches
    size_t m_visibleBoneTexturesUsed = 0;
    std::vector<float> m_visiblePalette;
    int m_skinnedDrawCalls = 0;
    RenderStats m_stats;
    unsigned int m_fragmentQuery = 0;  // while counting fragments
    bool m_fragmentQueryPending = false;
    std::vector<DrawItem> m_drawList;      // the pass being drawn; kept to reuse its memory
    std::vector<FlatVertex> m_uiVertices;  // the run of UI commands being gathered
    std::vector<UIVertex> m_uiText;
    unsigned int m_flatVao = 0, m_flatVbo = 0, m_skyVao = 0, m_skyVbo = 0;
    unsigned int m_shadowFbo = 0, m_shadowDepth = 0;
    // The still casters' depths, copied into the shadow map each frame; redrawn when their
    // signature (each still caster's mesh and transform) changes, scrolled when only the box
    // moved across the light.
    unsigned int m_stillShadowFbo = 0, m_stillShadowDepth = 0;
    uint64_t m_stillShadowSignature = 0;
    ShadowGrid m_stillGrid;
    bool m_stillShadowValid = false;
    std::vector<DrawItem> m_stillCasters, m_movingCasters, m_scrollCasters;
    int m_frameW = 0, m_frameH = 0;
    int64_t m_frameNumber = 0;
    bool m_hasFrame = false;  // a frame drawn since frames are kept
    bool m_keepLastFrame = false;
    FrameImage m_lastFrame;  // the last frame shown, while frames are kept
};

}  // namespace platform
