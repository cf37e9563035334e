#pragma once
#include "core/pools/PoolableComponent.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace Zalt::Core {
class ShootParticlePool;
}

namespace Zalt::InGame {

// A short burst kept by ShootParticlePool: it goes back to its pool cLifeSeconds after it is
// taken (or after TriggerShootParticle).
class ShootParticle : public Core::PoolableComponent {
public:
    static constexpr float cLifeSeconds = 2.0f;

    void Create() override;
    void Active() override;
    void Inactive() override;
    void TriggerShootParticle();
    // Moves the burst to the point and hangs it under it.
    void SetPosition(Engine::Transform& shootPoint);

private:
    Engine::Routine ReturnLater();

    Core::ShootParticlePool* _shootParticlePool = nullptr;
    Engine::WaitForSeconds _wait{cLifeSeconds};
    Engine::Transform* _transform = nullptr;
    Engine::GameObject* _gameObject = nullptr;
};

} // namespace Zalt::InGame
