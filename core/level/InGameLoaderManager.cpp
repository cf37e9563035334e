/*
 * Runs the level's whole start-up as one routine, between opening and closing the loading screen.
 */
#include "core/level/InGameLoaderManager.h"

#include "core/level/GameManager.h"
#include "core/loading/LoadingManager.h"
#include "core/services/MainServices.h"
#include "engine/camera/CameraBrain.h"

namespace Zalt::InGame {

void InGameLoaderManager::Start() { StartRoutine(Initialize()); }

Engine::Routine InGameLoaderManager::Initialize() {
    Core::LoadingManager& loading = Core::Services(*this).Loading;
    loading.OpenLoadingUI();
    // Camera blends take no time during start-up; the ready step, last in the order, sets the time
    // to 1.
    _gameManager->CameraBrain->SetDefaultBlendTime(0.0f);
    co_await _waitForEndFrame;
    co_await StartUpInOrder(LevelInPlay(), _initialized);
    _inGameLoadingFinish = true;
    loading.CloseLoadingScene();
}

} // namespace Zalt::InGame
