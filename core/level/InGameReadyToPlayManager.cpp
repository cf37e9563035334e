#include "core/level/InGameReadyToPlayManager.h"

#include "core/level/GameManager.h"
#include "core/save/DataManager.h"
#include "gameplay/gates/InGameGateManager.h"
#include "gameplay/weld/WeldBallManager.h"
#include "liveops/analytics/AdjustManager.h"
#include "liveops/analytics/FirebaseManager.h"
#include "liveops/offers/OfferManager.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "liveops/sound/SoundManager.h"
#include "progression/flag/FinalFlagManager.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "progression/upgrade/UpgradeUIPanelForEnding.h"
#include "progression/weldbar/WeldBarManager.h"
#include "ui/framework/UIManager.h"
#include "ui/panels/CoreInGamePanel.h"
#include "engine/World.h"
#include "engine/camera/CameraBrain.h"
#include "engine/platform/StoreReview.h"
#include "engine/scene/Transform.h"

namespace Zalt::InGame {

Engine::Vec3 InGameReadyToPlayManager::GetFinalPoint() const {
    return _finalPoint ? _finalPoint->Position() : Engine::Vec3(0.0f);
}

Engine::Routine InGameReadyToPlayManager::Initialize() {
    using namespace Core;
    _uiManager = _serviceManager->GetCoreManager<UIManager>();
    _uiManager->OpenPanel<CoreInGamePanel>();
    _remoteConfigManager = _serviceManager->GetCoreManager<RemoteConfigManager>();

    auto* offers = _serviceManager->GetCoreManager<OfferManager>();
    // All four always run: each kind has its own panel.
    const bool start = offers->CallGameStart();
    const bool startMini = offers->CallGameStartMini();
    const bool betterWelder = offers->CallStartWithBetterWelder();
    const bool rareWelder = offers->CallRareWelder();
    if (!start && !startMini && !betterWelder && !rareWelder)
        if (auto* panel = _uiManager->FindPanel<UpgradeUIPanelForBegining>()) panel->OpenBeginingPanel();
    _uiManager->ClosePanel<UpgradeUIPanelForEnding>();

    _gameManager->CameraBrain->SetDefaultBlendTime(1.0f);
    _serviceManager->GetCoreManager<UpgradeManager>()->Check();
    _serviceManager->GetCoreManager<FinalFlagManager>()->FlagInitialize();

    const int level = _dataManager->GetLevel();
    _adjustManager = _serviceManager->GetCoreManager<AdjustManager>();
    _adjustManager->AdjustEventForLevels(level);
    _firebaseManager = _serviceManager->GetCoreManager<FirebaseManager>();
    _firebaseManager->SendFirebaseCompletedEvent(level);

    _serviceManager->GetCoreManager<WeldBarManager>()->CloseWeldBar();

    InGameGateManager& gates = _gameManager->LevelInPlay().Gates;
    gates.PowerUpgradeCheck(true);
    gates.RateUpgradeCheck(true);
    gates.IncomeUpgradeCheck(true);
    gates.SizeUpgradeCheck(true);
    gates.AccuracyUpgradeCheck(true);

    _serviceManager->GetCoreManager<WeldBallManager>()->PrepareForLevel();
    _soundManager = _serviceManager->GetCoreManager<SoundManager>();
    _soundManager->SoundLevelInitialize();

    co_await _waitForEndFrame;
    IsReady = true;
    _gameManager->MarkLevelReady();
    if (_remoteConfigManager->GetRateUs()) GetWorld().GetStoreReview().RequestReview();
}

} // namespace Zalt::InGame
