#pragma once
// The pools of the main scene, one class per kind of pooled object. Each is found with
// PoolManager::GetPool<Class>(); templates, initial counts and parents are set in
// content/props/Pools.json.
#include "core/pools/Pool.h"
#include "core/services/ClassName.h"
#include "gameplay/feedback/ScoreBoard.h"
#include "gameplay/feedback/ShootParticle.h"
#include "gameplay/money/Gem.h"
#include "gameplay/money/Money.h"
#include "gameplay/money/MoneyController.h"
#include "gameplay/weld/WeldBall.h"
#include "progression/upgrade/UpgradeButtonParticle.h"
#include "progression/weldbar/WeldBarDiamond.h"

namespace Engine {
class Transform;
}

namespace Zalt::Core {

// Money notes on the road and on gates.
class InGameMoneyPool : public Pool<InGame::Money> {
public:
    ZALT_CLASS_NAME(InGameMoneyPool)
};

// Floating gem-count texts.
class GemPool : public Pool<InGame::Gem> {
public:
    ZALT_CLASS_NAME(GemPool)
    Engine::Transform* textTransform = nullptr; // editor data: the screen point where gem texts start
};

// Weld balls, one pool per material.
class WeldBallBronzPool : public Pool<InGame::WeldBall> {
public:
    ZALT_CLASS_NAME(WeldBallBronzPool)
};
class WeldBallCobaltPool : public Pool<InGame::WeldBall> {
public:
    ZALT_CLASS_NAME(WeldBallCobaltPool)
};
class WeldBallGemPool : public Pool<InGame::WeldBall> {
public:
    ZALT_CLASS_NAME(WeldBallGemPool)
};
class WeldBallGinPool : public Pool<InGame::WeldBall> {
public:
    ZALT_CLASS_NAME(WeldBallGinPool)
};
class WeldBallGoldenPool : public Pool<InGame::WeldBall> {
public:
    ZALT_CLASS_NAME(WeldBallGoldenPool)
};
class WeldBallPearlPool : public Pool<InGame::WeldBall> {
public:
    ZALT_CLASS_NAME(WeldBallPearlPool)
};
class WeldBallRainbowPool : public Pool<InGame::WeldBall> {
public:
    ZALT_CLASS_NAME(WeldBallRainbowPool)
};
class WeldBallRubyPool : public Pool<InGame::WeldBall> {
public:
    ZALT_CLASS_NAME(WeldBallRubyPool)
};
// The plain material's weld balls.
class WeldBoolPool : public Pool<InGame::WeldBall> {
public:
    ZALT_CLASS_NAME(WeldBoolPool)
};

// Shooting particles.
class ShootParticlePool : public Pool<InGame::ShootParticle> {
public:
    ZALT_CLASS_NAME(ShootParticlePool)
};

// Multiplier boards.
class ScoreBoardPool : public Pool<InGame::ScoreBoard> {
public:
    ZALT_CLASS_NAME(ScoreBoardPool)
};

// Diamonds of the weld bar.
class WeldBarDiamondPool : public Pool<WeldBarDiamond> {
public:
    ZALT_CLASS_NAME(WeldBarDiamondPool)
};

// Money icons that fly on the win panel.
class MoneyPool : public Pool<MoneyController> {
public:
    ZALT_CLASS_NAME(MoneyPool)
};

// Bursts on upgrade buttons.
class UpgradeButtonParticlePool : public Pool<UpgradeButtonParticle> {
public:
    ZALT_CLASS_NAME(UpgradeButtonParticlePool)
};

} // namespace Zalt::Core
