#pragma once
#include "app/window/ImGuiLayer.h"
#include "app/window/MeshPass.h"
#include "app/window/SceneTarget.h"
#include "app/window/UiPainter.h"
#include "engine/core/Profiler.h"
#include "engine/core/Renderer.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace WeldRun {

class RenderSurface;

// The world's renderer in a window: sky, shapes from the live camera, world labels, then the
// UI canvas on top. Called by the runner once a frame's steps have run; it then shows the frame.
class WindowRenderer : public Engine::Renderer {
public:
    explicit WindowRenderer(RenderSurface& surface);

    void Render(Engine::World& world) override;

    // Writes the next rendered frame to file (PNG). LastScreenshotOk() tells how it went.
    void RequestScreenshot(std::filesystem::path file) { mScreenshotFile = std::move(file); }
    bool ScreenshotPending() const { return !mScreenshotFile.empty(); }
    bool LastScreenshotOk() const { return mLastScreenshotOk; }
    // Drawn with Dear ImGui over the UI canvas each frame (the debug board).
    void SetOverlay(std::function<void(Engine::World&)> overlay) { mOverlay = std::move(overlay); }

private:
    RenderSurface& mSurface;
    MeshPass mMeshes;
    SceneTarget mSceneTarget; // made only when the surface asks for it
    ImGuiLayer mImGui;
    UiPainter mUi;
    std::filesystem::path mScreenshotFile;
    bool mLastScreenshotOk = true;
    std::function<void(Engine::World&)> mOverlay;
    int mDrawCalls = 0; // of the frame being drawn, for the profiler
    Engine::CounterId mDrawCallsCounter;

    struct Inset {
        Engine::CameraProjection camera;
        Engine::Rect pixels; // bottom-left origin
    };
    // Draws every active inset view over the main view; kept for their labels.
    void DrawInsets(Engine::World& world, const Engine::EnvironmentSettings& environment, Engine::Vec2 size,
                    float sceneScale);
    std::vector<Inset> mInsets; // reused every frame
};

} // namespace WeldRun
