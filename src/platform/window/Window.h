#pragma once

#include <memory>
#include <string>

namespace platform {

struct WindowOptions {
    std::string title = "Vantage";
    int width = 1280;  // in screen points [Limit: > 0]
    int height = 720;  // in screen points [Limit: > 0]
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    // An OpenGL ES 3.0 context (the phone's API) instead of GL 3.3 core. Mesa's offscreen
    // driver gives one on llvmpipe, so the phone's rendering path runs on a desktop too.
    bool gles = false;
};

// An SDL window with an OpenGL 3.3 core context, or a GLES 3.0 one (WindowOptions::gles); the
// renderer keeps to what both have.
// Only one window exists at a time. Without a display, set SDL_VIDEODRIVER=offscreen: SDL then
// gives an EGL context on Mesa's software rasteriser.
class Window {
public:
    // Opens the window and its GL context. Returns nullptr and fills `error` (a sentence
    // naming what failed) when SDL video or the context cannot start.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawable surface, in pixels (larger than the window size on high-DPI
    // screens). The renderer draws at this size.
    int drawableWidth() const;
    int drawableHeight() const;
    // Scale from window points to drawable pixels (1 on ordinary screens).
    float pixelScale() const;

    void ToggleFullscreen();
    bool fullscreen() const { return m_fullscreen; }
    // Hides the cursor and reports relative motion while locked.
    void SetCursorLocked(bool locked);
    void SwapBuffers();
    // The GL version string of the context, for logs.
    std::string glVersion() const;
    // Whether the context is OpenGL ES (shaders then use the ES dialect).
    bool gles() const { return m_gles; }

    // For the event pump: the SDL window id that its events carry.
    unsigned int sdlWindowId() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
    bool m_fullscreen = false;
    bool m_gles = false;
};

}  // namespace platform
