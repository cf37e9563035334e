#pragma once
#include "app/window/GlProgram.h"

#include <imgui.h>

namespace WeldRun {

// Dear ImGui as a 2D painter: a context with the UI fonts and an OpenGL 3.3 / ES 3.0 renderer for its
// draw data. ImGui's own windows and input are not used; the UI canvas and labels are drawn
// into the background draw list between BeginFrame and EndFrame.
class ImGuiLayer {
public:
    // Loads DejaVu Sans and DejaVu Sans Bold (found through fontconfig) at cFontPixels (ImGui's
    // built-in font with one warning when they are missing).
    ImGuiLayer();
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    static constexpr float cFontPixels = 64.0f; // rasterised size; drawn scaled to any size

    void BeginFrame(float width, float height, float deltaTime);
    ImDrawList& DrawList() { return *ImGui::GetBackgroundDrawList(); } // between Begin and End
    ImFont* Regular() const { return mRegular; }
    ImFont* Bold() const { return mBold; }
    // Renders the frame's draw data into the current framebuffer of the given pixel size.
    // Returns the number of draw calls made.
    int EndFrame(int framebufferWidth, int framebufferHeight);

private:
    int RenderDrawData(const ImDrawData& data, int framebufferWidth, int framebufferHeight);

    ImGuiContext* mContext = nullptr;
    ImFont* mRegular = nullptr;
    ImFont* mBold = nullptr;
    GlProgram mProgram;
    GLint mProjection = -1, mTexture = -1;
    GLuint mFontTexture = 0;
    GLuint mVertexArray = 0, mVertexBuffer = 0, mIndexBuffer = 0;
};

} // namespace WeldRun
