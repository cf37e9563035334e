/*
 * Sets up the screens, offers, analytics, gates and sound for a run, then declares the level
 * ready. Shared services come from the main record, while the gates come from this level's own.
 * All of this happens before the single wait for the end of the frame, and readiness is announced
 * only after it.
 */
#include "core/level/InGameReadyToPlayManager.h"

#include "core/level/GameManager.h"
#include "core/save/DataManager.h"
#include "core/services/MainServices.h"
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

// Gives the origin (0, 0, 0) when no transform is set.
Engine::Vec3 InGameReadyToPlayManager::GetFinalPoint() const {
    return _finalPoint ? _finalPoint->Position() : Engine::Vec3(0.0f);
}

Engine::Routine InGameReadyToPlayManager::Initialize() {
    using namespace Core;
    const MainServices& services = Services(*this);
    _uiManager = &services.UI;
    _uiManager->OpenPanel<CoreInGamePanel>();
    _remoteConfigManager = &services.RemoteConfig;

    OfferManager& offers = services.Offers;
    // All four always run: each kind has its own panel.
    const bool start = offers.CallGameStart();
    const bool startMini = offers.CallGameStartMini();
    const bool betterWelder = offers.CallStartWithBetterWelder();
    const bool rareWelder = offers.CallRareWelder();
    // The four results are stored first because && stops at the first false operand, which would
    // skip later offers. One true result, say only startMini, is enough to keep this panel from
    // opening here.
    if (!start && !startMini && !betterWelder && !rareWelder)
        if (auto* panel = _uiManager->FindPanel<UpgradeUIPanelForBegining>()) panel->OpenBeginingPanel();
    _uiManager->ClosePanel<UpgradeUIPanelForEnding>();

    // Ends the zero blend time the loader set before start-up.
    _gameManager->CameraBrain->SetDefaultBlendTime(1.0f);
    services.Upgrades.Check();
    services.FinalFlag.FlagInitialize();

    const int level = _dataManager->GetLevel();
    _adjustManager = &services.Adjust;
    _adjustManager->AdjustEventForLevels(level);
    _firebaseManager = &services.Firebase;
    _firebaseManager->SendFirebaseCompletedEvent(level);

    services.WeldBar.CloseWeldBar();

    // Taken from this level's own record, so a level being replaced never touches the next one's
    // gates.
    InGameGateManager& gates = LevelInPlay().Gates;
    gates.PowerUpgradeCheck(true);
    gates.RateUpgradeCheck(true);
    gates.IncomeUpgradeCheck(true);
    gates.SizeUpgradeCheck(true);
    gates.AccuracyUpgradeCheck(true);

    services.WeldBalls.PrepareForLevel();
    _soundManager = &services.Sound;
    _soundManager->SoundLevelInitialize();

    co_await _waitForEndFrame;
    // Set before the call below, so code reached from MarkLevelReady already finds the flag true.
    IsReady = true;
    _gameManager->MarkLevelReady();
    if (_remoteConfigManager->GetRateUs()) GetWorld().GetStoreReview().RequestReview();
}

} // namespace Zalt::InGame
