#pragma once
#include "core/services/Service.h"
#include "gameplay/weld/WeldBallType.h"

#include <nlohmann/json_fwd.hpp>

namespace Zalt::InGame {
class WeldBall;
}

namespace Zalt::Core {

class DataManager;
class OfferManager;
class PoolManager;
class WeldBallBronzPool;
class WeldBallCobaltPool;
class WeldBallGemPool;
class WeldBallGinPool;
class WeldBallGoldenPool;
class WeldBallPearlPool;
class WeldBallRainbowPool;
class WeldBallRubyPool;
class WeldBoolPool;
template <class T> class Pool;

// Hands out weld balls in the material the player has chosen ("MainOfferType").
class WeldBallManager : public Service {
public:
    ZALT_CLASS_NAME(WeldBallManager)

    // Waits for the end of the frame, then takes the offer and pool services, the nine pools and
    // the save store.
    Engine::Routine Initialize() override;
    // Reads the material in use from the save store; called at every level's ready step and after
    // the material changes.
    void InGameInitializeSet();
    // InGameInitializeSet, then the pool of the material in use makes its copies for the level
    // (Pool::PrepareForLevel), so a final with a hundred balls out makes none; called while a
    // level is built.
    void PrepareForLevel();
    // A ball from the pool of the material in use; null for Empty or a value outside the table.
    // It never makes a ball while balls of the material are out: the pool of a material worn after
    // the level was made ready (the shop, an offer) holds its start-up copies only, and at a fast
    // Rate the oldest ball out is taken back for the new weld. The next level's PrepareForLevel
    // makes that pool ready in full.
    InGame::WeldBall* GetWeldBall();
    // Back to the pool of the material in use now; nothing for Empty.
    void PutToPool(InGame::WeldBall* weldBall);

    // The pool of a material, null for Empty (or before Initialize).
    Pool<InGame::WeldBall>* PoolFor(WeldBallType type) const;
    // {"Normal": 3, ...}: balls handed out per material, for the state dump.
    nlohmann::json ActiveByMaterial() const;

    WeldBallType _myType = WeldBallType::Normal;

private:
    PoolManager* _poolManager = nullptr;
    OfferManager* _offerManager = nullptr;
    WeldBallGoldenPool* _weldBallGoldenPool = nullptr;
    WeldBallRainbowPool* _weldBallRainbowPool = nullptr;
    WeldBallRubyPool* _weldBallRubyPool = nullptr;
    WeldBallCobaltPool* _weldBallCobaltPool = nullptr;
    WeldBallBronzPool* _weldBallBronzPool = nullptr;
    WeldBallGemPool* _weldBallGemPool = nullptr;
    WeldBallGinPool* _weldBallGinPool = nullptr;
    WeldBallPearlPool* _weldBallPearlPool = nullptr;
    WeldBoolPool* _weldBoolPool = nullptr;
    DataManager* _dataManager = nullptr;
};

} // namespace Zalt::Core
