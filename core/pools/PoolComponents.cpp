/*
 * Binds the pool classes and the kinds of object they keep to the names and fields that content
 * data uses. Pools go through one helper template that binds the six fields inherited from
 * Pool<T>, so a new pool class needs one more line here. The pooled kinds are registered one by
 * one after them, as their fields differ.
 */
#include "core/pools/PoolComponents.h"

#include "core/pools/GamePools.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/anim/Animator.h"
#include "engine/ui/WorldText.h"

#include <string>

namespace Zalt::Core {
namespace {

// Every pool's data: initial count, templates and parents.
template <class P> Engine::ComponentBinder<P> RegisterPool(Engine::ComponentRegistry& registry) {
    auto binder = registry.Register<P>(std::string(P::StaticClassName()));
    // The strings are the names used in content data, so renaming a member must not change its
    // string. Run-time state such as the two copy lists is not bound.
    binder.Field("_numOfInitObj", &P::_numOfInitObj)
        .Field("_numForLevel", &P::_numForLevel)
        .Field("_objectList", &P::_objectList)
        .Field("_overrideParent", &P::_overrideParent)
        .Field("_parentForActiveObj", &P::_parentForActiveObj)
        .Field("_parentForInactiveObj", &P::_parentForInactiveObj);
    // Returned so that a pool with data of its own can add it, as GemPool does with textTransform.
    return binder;
}

} // namespace

void RegisterPoolComponents(Engine::ComponentRegistry& registry) {
    // Pool<> has pure virtual methods and can't be created by itself, so it is entered as a base
    // and not with Register.
    registry.RegisterBase<Pool<>>("Pool");
    RegisterPool<InGameMoneyPool>(registry);
    RegisterPool<GemPool>(registry).Field("textTransform", &GemPool::textTransform);
    RegisterPool<WeldBallBronzPool>(registry);
    RegisterPool<WeldBallCobaltPool>(registry);
    RegisterPool<WeldBallGemPool>(registry);
    RegisterPool<WeldBallGinPool>(registry);
    RegisterPool<WeldBallGoldenPool>(registry);
    RegisterPool<WeldBallPearlPool>(registry);
    RegisterPool<WeldBallRainbowPool>(registry);
    RegisterPool<WeldBallRubyPool>(registry);
    RegisterPool<WeldBoolPool>(registry);
    RegisterPool<ShootParticlePool>(registry);
    RegisterPool<ScoreBoardPool>(registry);
    RegisterPool<WeldBarDiamondPool>(registry);
    RegisterPool<MoneyPool>(registry);
    RegisterPool<UpgradeButtonParticlePool>(registry);

    registry.Register<InGame::Money>("Money").Field("_audio", &InGame::Money::_audio);
    registry.Register<InGame::Gem>("Gem");
    registry.Register<InGame::WeldBall>("WeldBall").Field("_animator", &InGame::WeldBall::_animator);
    registry.Register<InGame::ShootParticle>("ShootParticle");
    registry.Register<InGame::ScoreBoard>("ScoreBoard").Field("_text", &InGame::ScoreBoard::_text);
    registry.Register<WeldBarDiamond>("WeldBarDiamond")
        .Field("_rigidbody", &WeldBarDiamond::_rigidbody)
        .Field("_collider", &WeldBarDiamond::_collider)
        .Field("_settleSpeed", &WeldBarDiamond::_settleSpeed)
        .Field("_settleSpin", &WeldBarDiamond::_settleSpin)
        .Field("_settleSeconds", &WeldBarDiamond::_settleSeconds);
    // The kind kept by MoneyPool; the Money registered above belongs to InGameMoneyPool.
    registry.Register<MoneyController>("MoneyController");
    registry.Register<UpgradeButtonParticle>("UpgradeButtonParticle");
}

} // namespace Zalt::Core
