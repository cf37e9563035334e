#include "app/window/SdlWindow.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstdlib>
#include <cstring>

namespace WeldRun {
namespace {

constexpr float cFallbackDpi = 96.0f;
constexpr int cSamples = 4; // multisampling, when the display offers it

bool DisplayExpected() {
    // SDL falls back to an offscreen driver when there is no display server; a player (or a
    // test on a machine without X) wants the headless game instead.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

bool IsSoftwareRenderer(std::string_view renderer) {
    for (const std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader", "swrast"})
        if (renderer.find(software) != std::string_view::npos) return true;
    return false;
}

int SdlWindow::Samples() const {
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    return samples;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(int width, int height, const char* title, std::string* noOpenGl) {
    if (!DisplayExpected()) return nullptr; // the caller says so in its one line
    // The click that brings the window to the front is the player's first tap, not only a focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Engine::Log::Info("window: SDL video: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(requested && *requested)) {
        Engine::Log::Info("window: SDL found only the '{}' video driver", driver);
        return nullptr;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    // 4× multisampling smooths the shapes' edges where a GPU makes it cheap. A software
    // rasteriser (Mesa's llvmpipe, as under xvfb) pays for every sample, which at a phone's size
    // doubles the frame's cost, so it gets a plain framebuffer, as do displays without
    // multisampling. The window stays hidden until the choice is made.
    for (const int samples : {cSamples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window->mWindow = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                           SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                               SDL_WINDOW_HIDDEN);
        if (!window->mWindow) continue;
        window->mContext = SDL_GL_CreateContext(window->mWindow);
        if (window->mContext) {
            const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            if (samples == 0 || !IsSoftwareRenderer(renderer ? renderer : "")) break;
            Engine::Log::Info("window: {} renders in software: no multisampling", renderer);
            SDL_GL_DeleteContext(static_cast<SDL_GLContext>(window->mContext));
            window->mContext = nullptr;
        }
        SDL_DestroyWindow(window->mWindow);
        window->mWindow = nullptr;
    }
    if (!window->mContext) {
        const std::string why = fmt::format("no window with an OpenGL 3.3 core context: {}", SDL_GetError());
        Engine::Log::Info("window: {}", why);
        if (noOpenGl) *noOpenGl = why;
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->mWindow, static_cast<SDL_GLContext>(window->mContext));
    if (epoxy_gl_version() < 33) {
        const std::string why =
            fmt::format("OpenGL {}.{} is older than 3.3", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
        Engine::Log::Info("window: {}", why);
        if (noOpenGl) *noOpenGl = why;
        return nullptr;
    }
    SDL_ShowWindow(window->mWindow);
    // The runner paces frames itself at the world's target rate.
    SDL_GL_SetSwapInterval(0);

    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window->mWindow);
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &diagonal, nullptr, nullptr) == 0 && diagonal > 1.0f)
        window->mDpi = diagonal;
    else
        window->mDpi = cFallbackDpi;
    return window;
}

SdlWindow::~SdlWindow() {
    if (mContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
    ShutDownDbus();
}

void SdlWindow::ShutDownDbus() {
    // SDL closes its D-Bus connections but leaves libdbus's own globals to the application;
    // dbus_shutdown frees them (and a later window can start D-Bus again).
    void* library = dlopen("libdbus-1.so.3", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return;
    if (auto shutdown = reinterpret_cast<void (*)()>(dlsym(library, "dbus_shutdown"))) shutdown();
    dlclose(library);
}

Engine::Vec2 SdlWindow::WindowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(mWindow, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Engine::Vec2 SdlWindow::DrawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(mWindow); }

} // namespace WeldRun
