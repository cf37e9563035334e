#pragma once
#include "core/pools/PoolableComponent.h"
#include "engine/routine/Routine.h"

#include <array>

namespace Engine {
class GameObject;
class Image;
class UIRect;
} // namespace Engine

namespace Zalt::Core {

class UpgradeButtonParticlePool;

// The burst shown on an upgrade button after a purchase, kept by UpgradeButtonParticlePool.
// Its pool hooks do nothing. A shown burst returns itself to its pool after 0.75 s.
class UpgradeButtonParticle : public PoolableComponent {
public:
    static constexpr float cShowTime = 0.75f; // seconds before the burst goes back to its pool
    static constexpr int cSparkCount = 6;

    // Starts WaitShowParticle.
    void ShowParticle();
    // Places the burst over `card` (its canvas rect's centre), gives the card a short scale
    // punch and plays the burst, then ShowParticle. A null card plays where the burst stands.
    void ShowParticleOn(Engine::GameObject* card);

    Engine::Routine WaitShowParticle();

protected:
    void Start() override; // takes its pool

private:
    void BuildSparks();
    void PlayBurst();
    static void Punch(Engine::GameObject& card);

    UpgradeButtonParticlePool* _upgradeButtonParticlePool = nullptr;
    Engine::WaitForSeconds _waitShow{cShowTime};
    std::array<Engine::GameObject*, cSparkCount> _sparks{};
    bool _sparksBuilt = false;
};

} // namespace Zalt::Core
