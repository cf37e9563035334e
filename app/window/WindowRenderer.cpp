/*
 * Draws one frame of the world into the window and, if asked, saves it as a PNG. The 3D scene
 * comes first, either into a separate scaled or multisampled target or straight into the window,
 * with the inset views over it. That target is ended before the ImGui frame starts, so labels,
 * canvases and the overlay are laid out in full window pixels. The inset pass leaves its cameras
 * and rectangles in a list that the label pass reads later in the same frame. A draw call count
 * runs through all the passes and goes to the profiler at the end.
 */
#include "app/window/WindowRenderer.h"

#include "app/window/Screenshot.h"
#include "app/window/RenderSurface.h"
#include "engine/World.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/core/Profiler.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Environment.h"
#include "engine/render/InsetView.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace WeldRun {
namespace {

// The first active environment in the scene's order wins. The early return in the lambda skips the
// rest, as the walk itself goes on. The result refers into that component, or to the static
// defaults when there is none, so it must not be kept beyond the component's life.
const Engine::EnvironmentSettings& FindEnvironment(const Engine::Scene& scene) {
    static const Engine::EnvironmentSettings cDefaults{};
    const Engine::Environment* environment = nullptr;
    scene.ForEachComponent([&](Engine::Component& component) {
        if (environment) return;
        const auto* candidate = dynamic_cast<const Engine::Environment*>(&component);
        if (candidate && candidate->IsActiveAndEnabled()) environment = candidate;
    });
    return environment ? environment->settings : cDefaults;
}

} // namespace

// Expects the scene's target to be bound and mDrawCalls to be set by the main view already, as it
// adds to both.
void WindowRenderer::DrawInsets(Engine::World& world, const Engine::EnvironmentSettings& environment, Engine::Vec2 size,
                                float sceneScale) {
    mInsets.clear();
    const Engine::Rect canvas = world.UI().Mapping().ScreenRect();
    world.GetScene().ForEachComponent([&](Engine::Component& component) {
        const auto* view = dynamic_cast<const Engine::InsetView*>(&component);
        if (!view || !view->IsActiveAndEnabled()) return;
        // Anchors are fractions of the canvas area, not of the window: with the canvas starting at
        // x 100 and 800 wide, anchors 0.75 to 1 give pixels 700 to 900.
        Engine::Rect pixels{canvas.min + view->anchorMin * canvas.Size(), canvas.min + view->anchorMax * canvas.Size()};
        const Engine::Vec2 extent = pixels.Size();
        // Also keeps a zero height out of the aspect ratio below.
        if (extent.x < 1.0f || extent.y < 1.0f) return;
        const Engine::Transform& eye = view->GetTransform();
        const Engine::CameraProjection camera = Engine::MakeCameraProjection(
            eye.Position(), eye.Rotation(), view->fieldOfView, extent.x / extent.y, view->nearClip, view->farClip);

        // The view is drawn in the scene's pixels; its labels later in the framebuffer's.
        const auto x = static_cast<GLint>(pixels.min.x * sceneScale), y = static_cast<GLint>(pixels.min.y * sceneScale);
        const auto w = static_cast<GLsizei>(extent.x * sceneScale), h = static_cast<GLsizei>(extent.y * sceneScale);
        // glClear ignores the viewport but obeys the scissor; without it each inset would wipe the
        // whole main view.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        glViewport(x, y, w, h);
        // With zero alpha the main view stays visible behind the inset's shapes. Depth is cleared
        // either way, or nearer shapes of the main view would hide them.
        if (view->background.a > 0.0f) {
            const Engine::Vec3 fill = Engine::LinearToSrgb(Engine::Vec3(view->background));
            glClearColor(fill.r, fill.g, fill.b, view->background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        mDrawCalls += mMeshes.Draw(world.GetScene(), camera, eye.Position(), environment);
        glDisable(GL_SCISSOR_TEST);
        mInsets.push_back({camera, pixels});
    });
    glViewport(0, 0, static_cast<GLsizei>(size.x * sceneScale), static_cast<GLsizei>(size.y * sceneScale));
}

// The surface is held by reference and must outlive the renderer.
WindowRenderer::WindowRenderer(RenderSurface& surface) : mSurface(surface) {}

void WindowRenderer::Render(Engine::World& world) {
    const Engine::Vec2 size = mSurface.DrawableSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    // Leaves before a screenshot request is handled, so the request stays pending.
    if (width <= 0 || height <= 0) return; // minimised

    const Engine::EnvironmentSettings& environment = FindEnvironment(world.GetScene());
    const Engine::Vec3 sky = Engine::LinearToSrgb(environment.skyColor);
    // The 3D scene in a target of its own when the surface asks for a smaller or multisampled one.
    float sceneScale = std::clamp(mSurface.SceneScale(), 0.25f, 1.0f);
    const int samples = mSurface.SceneSamples();
    // 1280 at scale 0.5 gives 640; a width of 1 at 0.25 rounds to 0 and is raised to 1.
    const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * sceneScale)));
    const int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * sceneScale)));
    const bool offscreen = (sceneScale < 1.0f || samples > 0) && mSceneTarget.Begin(sceneWidth, sceneHeight, samples);
    // Without the separate target the scene goes straight to the window, so later viewports must
    // not be scaled.
    if (!offscreen) sceneScale = 1.0f;
    glViewport(0, 0, offscreen ? sceneWidth : width, offscreen ? sceneHeight : height);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
#ifdef __EMSCRIPTEN__
    glClearDepthf(1.0f);
#else
    glClearDepth(1.0);
#endif
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The live camera's view fills the screen above the banner's band (the band shows the sky
    // until the banner covers it), so the UI laid out above the band sits where it expects it.
    const Engine::Rect viewArea = world.UI().ViewArea();
    // At least one pixel each way, so the aspect ratio never divides by zero.
    const Engine::Vec2 viewSize = glm::max(viewArea.Size(), Engine::Vec2(1.0f));
    glViewport(static_cast<GLint>(viewArea.min.x * sceneScale), static_cast<GLint>(viewArea.min.y * sceneScale),
               static_cast<GLsizei>(viewSize.x * sceneScale), static_cast<GLsizei>(viewSize.y * sceneScale));
    const Engine::CameraState view = world.Cameras().Output();
    const Engine::CameraProjection camera = Engine::MakeCameraProjection(
        view.position, view.rotation, view.fieldOfView, viewSize.x / viewSize.y, view.nearClip, view.farClip);
    // Assigned, not added: this starts the frame's count anew.
    mDrawCalls = mMeshes.Draw(world.GetScene(), camera, view.position, environment);
    DrawInsets(world, environment, size, sceneScale);
    if (offscreen) mSceneTarget.End(width, height);

    mImGui.BeginFrame(size.x, size.y, world.GetClock().UnscaledDeltaTime());
    mUi.DrawWorldTexts(mImGui.DrawList(), world.UI(), mImGui, camera, size, &viewArea);
    for (const Inset& inset : mInsets) {
        ImDrawList& list = mImGui.DrawList();
        // ImGui's y runs down, so top and bottom swap: in a 720 high window an inset from y 500 to
        // 700 is clipped to 20 to 220.
        list.PushClipRect({inset.pixels.min.x, size.y - inset.pixels.max.y},
                          {inset.pixels.max.x, size.y - inset.pixels.min.y}, true);
        mUi.DrawWorldTexts(list, world.UI(), mImGui, inset.camera, size, &inset.pixels);
        list.PopClipRect();
    }
    mUi.DrawCanvases(mImGui.DrawList(), world.UI(), mImGui, size);
    // Must come before EndFrame, while the ImGui frame is still open to take its drawing.
    if (mOverlay) mOverlay(world);
    mDrawCalls += mImGui.EndFrame(width, height);
    Engine::Profiler& profiler = world.GetProfiler();
    if (!mDrawCallsCounter) mDrawCallsCounter = profiler.FindCounter(Engine::Profiler::cDrawCalls);
    profiler.SetCounter(mDrawCallsCounter, mDrawCalls);

    // Read after EndFrame so the picture includes the UI, and before the caller swaps, after which
    // the back buffer's content is undefined. The request is cleared on failure too, so it is not
    // retried.
    if (!mScreenshotFile.empty()) {
        mLastScreenshotOk = WriteFramebufferPng(mScreenshotFile, width, height);
        if (mLastScreenshotOk) Engine::Log::Info("screenshot written to {}", mScreenshotFile.string());
        mScreenshotFile.clear();
    }
}

} // namespace WeldRun
