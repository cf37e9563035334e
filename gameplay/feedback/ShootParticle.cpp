/*
 * Times a pooled burst's return: activation starts the countdown, deactivation stops it, and its
 * end hands the object back to the pool. Create must run first, as SetPosition uses the cached
 * transform unchecked.
 */
#include "gameplay/feedback/ShootParticle.h"

#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "core/services/MainServices.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Zalt::InGame {

void ShootParticle::Create() {
    _transform = &GetTransform();
    _gameObject = &GetGameObject();
    _shootParticlePool = Core::Services(*this).Pools.GetPool<Core::ShootParticlePool>();
}

void ShootParticle::Active() { StartRoutine(ReturnLater()); }

void ShootParticle::Inactive() { StopAllRoutines(); }

void ShootParticle::TriggerShootParticle() {
    // Drops the countdown already running; otherwise the older one would return the burst before
    // the new two seconds were up.
    StopAllRoutines();
    StartRoutine(ReturnLater());
}

void ShootParticle::SetPosition(Engine::Transform& shootPoint) {
    _transform->SetPosition(shootPoint.Position());
    _transform->SetParent(&shootPoint, true);
}

Engine::Routine ShootParticle::ReturnLater() {
    co_await _wait;
    if (_shootParticlePool) _shootParticlePool->PutToPool(this);
}

} // namespace Zalt::InGame
