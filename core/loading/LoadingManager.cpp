/*
 * Ties the loading screen's state to one routine handle: opening shows the canvas and keeps the
 * running animation in _cor, IsOpen asks the scheduler about that handle, and closing hides the
 * canvas and stops the routine.
 */
#include "core/loading/LoadingManager.h"

#include "engine/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Zalt::Core {

void LoadingManager::Awake() {
    Service::Awake();
    GetWorld().Dump().AddSection("loadingScreen", [this] { return IsOpen(); });
}

Engine::Routine LoadingManager::Initialize() {
    co_await Engine::NextFrame{};
    OpenLoadingUI();
}

bool LoadingManager::IsOpen() const { return GetWorld().Routines().IsRunning(_cor); }

void LoadingManager::OpenLoadingUI() {
    if (IsOpen()) return;
    if (_canvas) _canvas->SetActive(true);
    _cor = StartRoutine(LoadingAnimation());
}

void LoadingManager::CloseLoadingScene() {
    if (_canvas) _canvas->SetActive(false);
    StopRoutine(_cor);
    _cor = {};
}

Engine::Routine LoadingManager::LoadingAnimation() {
    // The longest text, "Loading....", has 11 characters, so 16 cover every pass. The loop has no
    // exit of its own and runs until CloseLoadingScene stops it.
    std::string buffer;
    buffer.reserve(16);
    while (true) {
        buffer = "Loading";
        for (int dots = 0; dots < 4; ++dots) {
            buffer += '.';
            if (_loadingText) _loadingText->text = buffer;
            co_await _waitForSecond;
        }
    }
}

} // namespace Zalt::Core
