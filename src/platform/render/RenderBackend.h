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

// What draws a gathered frame: OpenGL, or nothing (headless).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const RenderFrame& frame) = 0;
    // The pixels of the last drawn frame; false when there are none (null backend).
    virtual bool ReadLastFrame(FrameImage& out) = 0;
    // Output size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool drawsPixels() const = 0;
};

}  // namespace platform
