/*
 * Runs a level's start-up as a single routine: raise the loading screen, wait for the frame to
 * end, await the level's services one after another, then lower the screen. The services come from
 * the level's container through GameManager, so they must have registered before their turn. The
 * order of the awaits is the dependency order: a step can use what the steps above it have set up.
 */
#include "core/level/InGameLoaderManager.h"

#include "core/level/GameManager.h"
#include "core/level/InGameReadyToPlayManager.h"
#include "core/loading/LoadingManager.h"
#include "core/services/StartUpStep.h"
#include "gameplay/camera/InGameCameraManagers.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/feedback/InGameShowTextManager.h"
#include "gameplay/feedback/InGameUIManager.h"
#include "gameplay/gates/InGameGateManager.h"
#include "gameplay/money/InGameCollectMoneyManager.h"
#include "gameplay/money/InGameMoneyManager.h"
#include "gameplay/road/InGameClampManager.h"
#include "gameplay/touch/InGameTouchManager.h"
#include "gameplay/tutorial/InGameTutorialManager.h"
#include "gameplay/weld/InGameWeldManager.h"
#include "progression/final/InGameFinalManager.h"
#include "engine/camera/CameraBrain.h"

namespace Zalt::InGame {

void InGameLoaderManager::Start() { StartRoutine(Initialize()); }

// Not a coroutine itself: the lookup happens at the call, so a service is searched for only once
// the step before it has finished.
template <class T> Engine::Routine InGameLoaderManager::InitializeService() {
    return Core::InitializeStep(_gameManager->GetInGameManager<T>(), _initialized);
}

Engine::Routine InGameLoaderManager::Initialize() {
    auto* loading = _serviceManager->GetCoreManager<Core::LoadingManager>();
    loading->OpenLoadingUI();
    // With no blend time, camera changes during start-up cut instead of gliding;
    // InGameReadyToPlayManager sets one second again in its step.
    _gameManager->CameraBrain->SetDefaultBlendTime(0.0f);
    co_await _waitForEndFrame;
    _gameManager = _serviceManager->GetCoreManager<Core::GameManager>();
    co_await InitializeService<InGameMoneyManager>();
    co_await InitializeService<InGameTutorialManager>();
    co_await InitializeService<InGameTouchManager>();
    co_await InitializeService<InGameWeldManager>();
    co_await InitializeService<InGameCharacterManager>();
    co_await InitializeService<InGameUIManager>();
    co_await InitializeService<InGameClampManager>();
    co_await InitializeService<InGameCollectMoneyManager>();
    co_await InitializeService<InGameCameraManagers>();
    co_await InitializeService<InGameGateManager>();
    co_await InitializeService<InGameShowTextManager>();
    co_await InitializeService<InGameFinalManager>();
    // Kept last because it declares the level ready; a service moved below it would still be
    // uninitialised at that moment.
    co_await InitializeService<InGameReadyToPlayManager>();
    _inGameLoadingFinish = true;
    loading->CloseLoadingScene();
}

} // namespace Zalt::InGame
