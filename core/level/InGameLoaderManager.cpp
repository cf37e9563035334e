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

Engine::Routine InGameLoaderManager::Initialize() {
    auto* loading = _serviceManager->GetCoreManager<Core::LoadingManager>();
    loading->OpenLoadingUI();
    _gameManager->CameraBrain->SetDefaultBlendTime(0.0f);
    co_await _waitForEndFrame;
    const LevelServices& level = _gameManager->LevelInPlay();
    co_await Core::InitializeStep(&level.Money, _initialized);
    co_await Core::InitializeStep(&level.Tutorial, _initialized);
    co_await Core::InitializeStep(&level.Touch, _initialized);
    co_await Core::InitializeStep(&level.Weld, _initialized);
    co_await Core::InitializeStep(&level.Character, _initialized);
    co_await Core::InitializeStep(&level.UI, _initialized);
    co_await Core::InitializeStep(&level.Clamps, _initialized);
    co_await Core::InitializeStep(&level.CollectMoney, _initialized);
    co_await Core::InitializeStep(&level.Cameras, _initialized);
    co_await Core::InitializeStep(&level.Gates, _initialized);
    co_await Core::InitializeStep(&level.ShowText, _initialized);
    co_await Core::InitializeStep(&level.Final, _initialized);
    co_await Core::InitializeStep(&level.ReadyToPlay, _initialized);
    _inGameLoadingFinish = true;
    loading->CloseLoadingScene();
}

} // namespace Zalt::InGame
