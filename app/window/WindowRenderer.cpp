#include "app/window/WindowRenderer.h"

#include "app/window/Screenshot.h"
#include "app/window/SdlWindow.h"
#include "engine/World.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Environment.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"

namespace WeldRun {
namespace {

const Engine::EnvironmentSettings& FindEnvironment(const Engine::Scene& scene) {
    static const Engine::EnvironmentSettings cDefaults{};
    const Engine::Environment* environment = nullptr;
    scene.ForEachComponent([&](Engine::Component& component) {
        if (environment) return;
        auto* candidate = dynamic_cast<const Engine::Environment*>(&component);
        if (candidate && candidate->IsActiveAndEnabled()) environment = candidate;
    });
    return environment ? environment->settings : cDefaults;
}

} // namespace

WindowRenderer::WindowRenderer(SdlWindow& window) : mWindow(window) {}

void WindowRenderer::Render(Engine::World& world) {
    const Engine::Vec2 size = mWindow.DrawableSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (width <= 0 || height <= 0) return; // minimised

    const Engine::EnvironmentSettings& environment = FindEnvironment(world.GetScene());
    const Engine::Vec3 sky = Engine::LinearToSrgb(environment.skyColor);
    glViewport(0, 0, width, height);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Engine::CameraState view = world.Cameras().Output();
    const Engine::CameraProjection camera = Engine::MakeCameraProjection(view.position, view.rotation, view.fieldOfView,
                                                                         size.x / size.y, view.nearClip, view.farClip);
    mMeshes.Draw(world.GetScene(), camera, view.position, environment);

    mImGui.BeginFrame(size.x, size.y, world.GetClock().UnscaledDeltaTime());
    mUi.DrawWorldTexts(mImGui.DrawList(), world.UI(), mImGui, camera, size);
    mUi.DrawCanvases(mImGui.DrawList(), world.UI(), mImGui, size);
    if (mOverlay) mOverlay(world);
    mImGui.EndFrame(width, height);

    if (!mScreenshotFile.empty()) {
        mLastScreenshotOk = WriteFramebufferPng(mScreenshotFile, width, height);
        if (mLastScreenshotOk) Engine::Log::Info("screenshot written to {}", mScreenshotFile.string());
        mScreenshotFile.clear();
    }
}

} // namespace WeldRun
