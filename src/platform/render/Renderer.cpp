/*
 * Turns the engine's scenes into one reused frame description and hands it to the backend chosen
 * at construction. Each render gathers first and draws second, and drawing gets the scene through
 * that frame. Screenshots use pixels the backend has read back, so saving one does not draw again.
 */
#include "platform/render/Renderer.h"

#include <stb/stb_image_write.h>

#include "platform/core/Engine.h"
#include "platform/debug/DebugDrawRecorder.h"
#include "platform/render/DebugLines.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/SceneGatherer.h"
#include "platform/ui/CanvasDrawer.h"

namespace platform {

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : m_engine(engine), m_backend(std::move(backend)) {}

Renderer::~Renderer() = default;

std::unique_ptr<RenderBackend> Renderer::CreateNullBackend(int width, int height) {
    return std::make_unique<NullRenderBackend>(width, height);
}

Vector2 Renderer::ScreenSizeOf(const Engine& engine) {
    return Screen::SizeOf(engine);
}

void Renderer::Gather() {
    SceneGatherer::Gather(m_engine, screenWidth(), screenHeight(), m_frame);
    CanvasDrawer::Build(m_engine, ScreenSizeOf(m_engine), m_frame.ui);
    // Must follow the scene gathering, which empties the line list; clearing the recorder keeps
    // these primitives from showing again next frame.
    if (m_debugDraw != nullptr) {
        DebugLines::Append(m_debugDraw->primitives(), m_frame.lines);
        m_debugDraw->Clear();
    }
}

void Renderer::OnRender() {
    Gather();
    m_backend->Draw(m_frame);
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) {
    FrameImage image;
    if (!m_backend->ReadLastFrame(image)) {
        error = "no kept frame to save (headless, frames not kept, or nothing drawn yet)";
        return false;
    }
    // Kept rows run from the bottom while PNG stores the top row first; this stb setting is global
    // and stays on for later writes.
    stbi_flip_vertically_on_write(1);
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        error = "cannot write the screenshot " + path;
        return false;
    }
    return true;
}

}  // namespace platform

#include "platform/render/GLRenderBackend.h"

namespace platform {

std::unique_ptr<RenderBackend> Renderer::CreateGLBackend(Window& window, std::string& error) {
    auto backend = std::make_unique<GLRenderBackend>(window, error);
    // On failure the unusable backend is destroyed here, so the caller gets nullptr instead.
    if (!backend->ok())
        return nullptr;
    return backend;
}

}  // namespace platform
