/*
 * Owns the SDL window and its GL context. Create does the setup in the order SDL needs: video,
 * attributes, window, context, then swap interval. The handles live in Impl, whose destructor
 * undoes whatever part of that was reached, so a failed Create and a normal shutdown share one
 * cleanup path. The remaining methods pass their work to SDL or GL.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace platform {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The context goes before the window it was made for, and video last. The null checks cover a
    // Create that stopped halfway.
    ~Impl() {
        if (context != nullptr)
            SDL_GL_DeleteContext(context);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Window::Window(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
Window::~Window() = default;

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    // No Impl exists yet, so a failed start does not reach its SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // From here on an early return cleans up through Impl. The error text is copied before that,
    // while SDL still holds the message of the call that failed.
    auto impl = std::make_unique<Impl>();
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws straight into the window's framebuffer, so it needs depth; no
    // stencil (nothing uses it).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (impl->window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr) {
        error = std::string(options.gles ? "cannot create an OpenGL ES 3.0 context: "
                                         : "cannot create an OpenGL 3.3 core context: ") +
                SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // The swap interval applies to the current context, so this follows SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    std::unique_ptr<Window> w(new Window(std::move(impl)));
    w->m_fullscreen = options.fullscreen;
    w->m_gles = options.gles;
    return w;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_impl->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_impl->window, &w, &h);
    return h;
}

float Window::pixelScale() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_impl->window, &w, &h);
    // A drawable 2560 wide in a window 1280 wide gives 2. A width of 0 gives 1 instead of dividing
    // by zero.
    return w > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(w) : 1.0f;
}

void Window::ToggleFullscreen() {
    m_fullscreen = !m_fullscreen;
    // The desktop flag keeps the display's own resolution; 0 goes back to a window.
    SDL_SetWindowFullscreen(m_impl->window, m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetCursorLocked(bool locked) {
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(m_impl->window);
}

std::string Window::glVersion() const {
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString can return null, which std::string must not be built from, so that becomes an
    // empty string.
    return v != nullptr ? v : "";
}

unsigned int Window::sdlWindowId() const {
    return SDL_GetWindowID(m_impl->window);
}

}  // namespace platform
