#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace platform {

// Pixels of a rendered frame: RGBA8, rows from the bottom (GL order).
struct FrameImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// What the last frame drew: draw calls of meshes in the cameras' passes and in the shadow map,
// and the meshes that frustum culling left out of each.
// `fragments` is the fragment shader runs of the frame (every pass), counted only after
// CountFragments(true) and where the driver can count them (-1 otherwise): the pixels a frame
// shades, which is what a software or phone GPU pays for.
struct RenderStats {
    int meshDraws = 0, meshesCulled = 0;
    int shadowDraws = 0, castersCulled = 0;
    // Still casters in the reused shadow map, and whether this frame redrew it whole or
    // scrolled it, drawing only the strips its box moved onto (0 or 1 each).
    int shadowReused = 0, shadowRedraws = 0, shadowScrolls = 0;
    // Meshes drawn as part of a static batch in the camera passes (a batch is one mesh draw).
    int batchedMeshes = 0;
    // Skinned instances a pass left out, its view not reaching them (summed over the passes).
    int skinnedCulled = 0;
    int64_t fragments = -1;
};

// What draws a gathered frame: OpenGL, or nothing (headless).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const RenderFrame& frame) = 0;
    // Frames are drawn straight to the screen, where they are gone once shown; while kept
    // (off by default) each frame is read back before it is shown, a copy of the screen a
    // frame, so that ReadLastFrame has it.
    virtual void KeepLastFrame(bool) {}
    // The pixels of the last frame drawn while frames were kept; false when there are none
    // (not kept, nothing drawn since, null backend).
    virtual bool ReadLastFrame(FrameImage& out) = 0;
    // Output size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool drawsPixels() const = 0;
    // Returns once the last frame is completely drawn (benchmarks time frames with it).
    virtual void Finish() {}
    virtual void CountFragments(bool) {}
    // Whether still meshes are drawn merged into static batches (where the backend has them).
    virtual void SetStaticBatching(bool) {}
    virtual RenderStats stats() const { return {}; }
};

}  // namespace platform
