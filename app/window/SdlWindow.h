#pragma once
#include "app/window/RenderSurface.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;

namespace WeldRun {

// True for the GL_RENDERER names of the software rasterisers (llvmpipe, softpipe, swrast, SwiftShader).
bool IsSoftwareRenderer(std::string_view renderer);

// SDL's video subsystem, one resizable window and its OpenGL 3.3 core context (functions
// through libepoxy). Open() fails (null, with the reason logged) when there is no display:
// no X11 or Wayland server, or only SDL's offscreen and dummy drivers unless SDL_VIDEODRIVER
// asks for them. It also fails when there is a display but no OpenGL 3.3 window can be made
// on it, and then sets `noOpenGl` to the reason, for the player to see.
class SdlWindow final : public RenderSurface {
public:
    static std::unique_ptr<SdlWindow> Open(int width, int height, const char* title, std::string* noOpenGl = nullptr);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return mWindow; }
    Engine::Vec2 WindowSize() const;   // window units (points), as mouse events report them
    Engine::Vec2 DrawableSize() const override; // framebuffer pixels (larger on high-dpi screens)
    float Dpi() const { return mDpi; } // of the window's display; 96 when the display does not say
    void Swap();
    // Samples per pixel of the framebuffer: 4 with a GPU that offers multisampling, else 0.
    int Samples() const;

private:
    SdlWindow() = default;
    static void ShutDownDbus();
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr; // SDL_GLContext
    float mDpi = 96.0f;
};

} // namespace WeldRun
