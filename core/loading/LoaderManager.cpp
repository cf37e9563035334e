/*
 * Drives the game's start-up: it reserves memory for tweens and routines, then awaits the core
 * services one by one and finally asks GameManager for the first level. The sequence of awaits is
 * the only thing that fixes the initialisation order, so a service has to stay below those it
 * depends on. The loading screen opened by the first step is not closed here; the level's
 * InGameLoaderManager closes it when the level is ready.
 */
#include "core/loading/LoaderManager.h"

#include "core/debug/DebugManager.h"
#include "core/level/GameManager.h"
#include "core/loading/LoadingManager.h"
#include "core/pools/PoolManager.h"
#include "engine/routine/FrameAllocator.h"
#include "engine/routine/RoutineScheduler.h"
#include "core/save/DataManager.h"
#include "core/services/StartUpStep.h"
#include "gameplay/money/MoneyManager.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/weld/WeldBallManager.h"
#include "liveops/ads/ADManager.h"
#include "liveops/analytics/AdjustManager.h"
#include "liveops/analytics/AnalyticManager.h"
#include "liveops/analytics/FirebaseManager.h"
#include "liveops/offers/OfferDataSetManager.h"
#include "liveops/offers/OfferManager.h"
#include "liveops/offers/OfferSaveSystemManager.h"
#include "liveops/offers/SpecialOfferManager.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "liveops/shop/ShopManager.h"
#include "liveops/sound/HapticManager.h"
#include "liveops/sound/SoundManager.h"
#include "progression/chest/ChestManager.h"
#include "progression/flag/FinalFlagManager.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/weldbar/WeldBarManager.h"
#include "progression/win/ClaimManager.h"
#include "ui/framework/UIManager.h"
#include "engine/World.h"
#include "engine/tween/TweenManager.h"

namespace Zalt::Core {

// The reservations come before StartRoutine so that they are in place when the first start-up
// routine is created.
void LoaderManager::Start() {
    GetWorld().Tweens().SetCapacity(cTweenCapacity, cSequenceCapacity);
    GetWorld().Routines().Reserve(cRoutineCapacity);
    // Frames for the routines of a busy moment (a long money stack's waves): 64 of each small size.
    for (size_t size = Engine::FrameAllocator::cSmallestBlock; size <= 1024; size *= 2)
        Engine::FrameAllocator::Reserve(size, 64);
    StartRoutine(Initialize());
}

// Looks the service up at the call, right before its step, and passes on the list that records the
// steps' names in order.
template <class T> Engine::Routine LoaderManager::InitializeService() {
    return InitializeStep(_serviceManager->GetCoreManager<T>(), _initialized);
}

Engine::Routine LoaderManager::Initialize() {
    // First, because its own Initialize opens the loading screen, which then covers the steps that
    // follow.
    co_await InitializeService<LoadingManager>();
    co_await InitializeService<DataManager>();
    co_await InitializeService<RemoteConfigManager>();
    co_await InitializeService<DebugManager>();
    co_await InitializeService<AnalyticManager>();
    co_await InitializeService<UIManager>();
    co_await InitializeService<HapticManager>();
    co_await InitializeService<SoundManager>();
    co_await InitializeService<MoneyManager>();
    co_await InitializeService<PoolManager>();
    co_await InitializeService<TutorialManager>();
    // Fetched separately from its step because the pointer is needed again at the end, to create
    // the first level.
    _gameManager = _serviceManager->GetCoreManager<GameManager>();
    co_await InitializeService<GameManager>();
    co_await InitializeService<ClaimManager>();
    co_await InitializeService<SpecialOfferManager>();
    co_await InitializeService<OfferManager>();
    co_await InitializeService<WeldBallManager>();
    co_await InitializeService<UpgradeManager>();
    co_await InitializeService<FinalFlagManager>();
    co_await InitializeService<AdjustManager>();
    co_await InitializeService<ChestManager>();
    co_await InitializeService<WeldBarManager>();
    co_await InitializeService<FirebaseManager>();
    co_await InitializeService<OfferSaveSystemManager>();
    co_await InitializeService<OfferDataSetManager>();
    co_await InitializeService<ADManager>();
    co_await InitializeService<ShopManager>();
    // Set before the level is requested, so code reached from CreateNewLevel already sees start-up
    // as finished.
    _finished = true;
    // Comes after the whole list, since the level's own services look up core ones such as
    // OfferManager and WeldBarManager while they initialise.
    if (_gameManager) _gameManager->CreateNewLevel(true);
}

} // namespace Zalt::Core
