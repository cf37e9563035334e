/*
 * Chooses the weld ball pool that matches the saved material and passes balls between that pool
 * and the game. Until Initialize has fetched the pools, PoolFor yields null, GetWeldBall returns
 * null and PutToPool does nothing. _myType is the one switch: InGameInitializeSet loads it from
 * the save store, and both taking and returning a ball find their pool through it.
 */
#include "gameplay/weld/WeldBallManager.h"

#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "core/save/DataManager.h"
#include "core/services/MainServices.h"
#include "liveops/offers/OfferManager.h"

#include <nlohmann/json.hpp>

namespace Zalt::Core {

Engine::Routine WeldBallManager::Initialize() {
    co_await _waitForEndOfFrame;
    const MainServices& services = Services(*this);
    _offerManager = &services.Offers;
    _poolManager = &services.Pools;
    _weldBallGoldenPool = _poolManager->GetPool<WeldBallGoldenPool>();
    _weldBallRainbowPool = _poolManager->GetPool<WeldBallRainbowPool>();
    _weldBallRubyPool = _poolManager->GetPool<WeldBallRubyPool>();
    _weldBallCobaltPool = _poolManager->GetPool<WeldBallCobaltPool>();
    _weldBallBronzPool = _poolManager->GetPool<WeldBallBronzPool>();
    _weldBallGemPool = _poolManager->GetPool<WeldBallGemPool>();
    _weldBallGinPool = _poolManager->GetPool<WeldBallGinPool>();
    _weldBallPearlPool = _poolManager->GetPool<WeldBallPearlPool>();
    _weldBoolPool = _poolManager->GetPool<WeldBoolPool>();
    _dataManager = &services.Data;
}

void WeldBallManager::InGameInitializeSet() {
    // The cast is unchecked: a saved 12 stays in _myType and PoolFor then finds no pool. The store
    // is reached through the services, so this does not wait for Initialize to set _dataManager.
    _myType = static_cast<WeldBallType>(Services(*this).Data.GetValue<int>("MainOfferType"));
}

void WeldBallManager::PrepareForLevel() {
    // The material is loaded first so that the copies are made in the pool this level draws from.
    InGameInitializeSet();
    if (Pool<InGame::WeldBall>* pool = PoolFor(_myType)) pool->PrepareForLevel();
}

Pool<InGame::WeldBall>* WeldBallManager::PoolFor(WeldBallType type) const {
    // There is no default case, so a value outside the enum falls through to the null at the end.
    switch (type) {
    case WeldBallType::Normal:
        return _weldBoolPool;
    case WeldBallType::Golden:
        return _weldBallGoldenPool;
    case WeldBallType::Rainbow:
        return _weldBallRainbowPool;
    case WeldBallType::Ruby:
        return _weldBallRubyPool;
    case WeldBallType::Gem:
        return _weldBallGemPool;
    case WeldBallType::Bronz:
        return _weldBallBronzPool;
    case WeldBallType::Gin:
        return _weldBallGinPool;
    case WeldBallType::Pearl:
        return _weldBallPearlPool;
    case WeldBallType::Cobalt:
        return _weldBallCobaltPool;
    case WeldBallType::Empty:
        break;
    }
    return nullptr;
}

InGame::WeldBall* WeldBallManager::GetWeldBall() {
    Pool<InGame::WeldBall>* pool = PoolFor(_myType);
    return pool ? pool->GetFromPoolRecycling() : nullptr;
}

void WeldBallManager::PutToPool(InGame::WeldBall* weldBall) {
    if (Pool<InGame::WeldBall>* pool = PoolFor(_myType)) pool->PutToPool(weldBall);
}

nlohmann::json WeldBallManager::ActiveByMaterial() const {
    nlohmann::json active = nlohmann::json::object();
    // Relies on the values running from 0 without gaps and on Empty being last: 0 to 8 gives nine
    // entries.
    for (int i = 0; i < static_cast<int>(WeldBallType::Empty); ++i) {
        const auto type = static_cast<WeldBallType>(i);
        const Pool<InGame::WeldBall>* pool = PoolFor(type);
        active[WeldBallTypeName(type)] = pool ? pool->HandedOutCount() : 0;
    }
    return active;
}

} // namespace Zalt::Core
