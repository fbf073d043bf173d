#pragma once

#include <memory>
#include <string>

#include "platform/core/Screen.h"
#include "platform/core/Subsystem.h"
#include "platform/math/Vector2.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"

namespace platform {

class DebugDrawRecorder;
class Engine;
class Window;

// Draws the active scenes each frame (OnRender): every enabled Camera in order of depth
// (MeshRenderer+MeshFilter objects and SkinnedMeshRenderers on its culling mask, lit by the
// first Light, with the last enabled RenderSettings' ambient, fog and sky; particles, decals,
// projector spots), then every Canvas over the whole screen. With the null backend it gathers
// the frame (skinned meshes' joint matrices included) but draws nothing.
class Renderer : public Subsystem, public Screen {
public:
    static constexpr int kDefaultWidth = Screen::kDefaultWidth;
    static constexpr int kDefaultHeight = Screen::kDefaultHeight;

    Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;

    // The OpenGL renderer drawing into `window` (which must outlive it); presents with a
    // buffer swap after each frame. Returns nullptr and fills `error` when GL is unusable.
    static std::unique_ptr<RenderBackend> CreateGLBackend(Window& window, std::string& error);
    // A backend that draws nothing (headless runs); its size drives UI layout.
    static std::unique_ptr<RenderBackend> CreateNullBackend(int width = kDefaultWidth,
                                                            int height = kDefaultHeight);

    void OnRender() override;

    // Output size in pixels.
    int screenWidth() const { return m_backend->width(); }
    int screenHeight() const { return m_backend->height(); }
    Vector2 screenSize() const override {
        return {static_cast<float>(screenWidth()), static_cast<float>(screenHeight())};
    }
    // The renderer's output size, or 1280x720 when the engine has no renderer.
    static Vector2 ScreenSizeOf(const Engine& engine);
    bool drawsPixels() const { return m_backend->drawsPixels(); }
    // Waits until the last frame is drawn; what it drew.
    void Finish() { m_backend->Finish(); }
    // For benchmarks: count the fragments each frame shades (RenderStats::fragments).
    void CountFragments(bool on) { m_backend->CountFragments(on); }
    RenderStats stats() const { return m_backend->stats(); }
    // Still meshes merged into a few draws a cell of the place (on by default).
    void SetStaticBatching(bool on) { m_backend->SetStaticBatching(on); }

    // Keeps each drawn frame for SaveScreenshot and ReadLastFrame (a read-back a frame).
    void KeepLastFrame(bool on) { m_backend->KeepLastFrame(on); }
    // Saves the last frame drawn while frames are kept as a PNG. False with `error` when there
    // is none (null renderer, frames not kept, no frame yet) or the file cannot be written.
    bool SaveScreenshot(const std::string& path, std::string& error);
    bool ReadLastFrame(FrameImage& out) { return m_backend->ReadLastFrame(out); }
    // The frame gathered by the last OnRender (for tests of what would be drawn).
    const RenderFrame& lastFrame() const { return m_frame; }
    // Builds this frame's draw lists now, without drawing.
    void Gather();
    // Draws the primitives recorded there each frame (as lines over the scene), then clears
    // it. The recorder must outlive the renderer or be detached with nullptr.
    void SetDebugDraw(DebugDrawRecorder* recorder) { m_debugDraw = recorder; }

private:
    Engine& m_engine;
    std::unique_ptr<RenderBackend> m_backend;
    RenderFrame m_frame;
    DebugDrawRecorder* m_debugDraw = nullptr;
};

}  // namespace platform
