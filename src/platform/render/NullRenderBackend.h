#pragma once

#include "platform/render/RenderBackend.h"

namespace platform {

// Draws nothing and needs no GL: headless runs and tests. The size still drives UI layout.
class NullRenderBackend : public RenderBackend {
public:
    NullRenderBackend(int width, int height) : m_width(width), m_height(height) {}
    void Draw(const RenderFrame&) override {}
    bool ReadLastFrame(FrameImage&) override { return false; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    bool drawsPixels() const override { return false; }

private:
    int m_width, m_height;
};

}  // namespace platform
