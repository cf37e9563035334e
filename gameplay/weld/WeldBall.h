#pragma once
#include "core/pools/PoolableComponent.h"
#include "engine/anim/NameHash.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <cstdint>

namespace Engine {
class Animator;
}
namespace Zalt::Core {
class GameManager;
class UpgradeManager;
class WeldBallManager;
} // namespace Zalt::Core

namespace Zalt::InGame {

// A weld ball left where a weld hits; one pool per material (WeldBallRubyPool, ...). It appears
// at the Size scale, plays its true or wrong animation and goes back to its pool after cTime.
class WeldBall : public Core::PoolableComponent {
public:
    static constexpr uint32_t _animId = Engine::NameHash("WeldBallAnim");
    static constexpr uint32_t _wrongAnimStateName = Engine::NameHash("WrongWeldAnim");
    static constexpr uint32_t _trueAnimStateName = Engine::NameHash("TrueWeldAnim");
    static constexpr float _time = 3.0f;               // seconds a ball stays out
    static constexpr float cWrongScale = 0.5f;         // a missed ball shrinks to this scale
    static constexpr float cWrongShrinkSeconds = 0.9f; //

    void Create() override;
    void Active() override;   // at the Size scale of the run
    void Inactive() override; // scale and animator speed restored

    void PlayAnim(bool anim) { anim ? PlayTrueAnim() : PlayWrongAnim(); }
    void PlayTrueAnim();
    void PlayWrongAnim(); // also shrinks the ball to cWrongScale over cWrongShrinkSeconds
    void WeldPointPosition(const Engine::Vec3& p);
    void SetAnimationSpeed(float f);

    Engine::Animator* _animator = nullptr; // editor data; the first Animator on the ball when not set

protected:
    void Update() override;

private:
    void ApplyShrink(float progress);
    void TakeServices();

    Engine::Transform* _transfrom = nullptr;
    Engine::GameObject* _gameObject = nullptr;
    Engine::Vec3 _tempScale{1.0f};
    // Built once at creation and restarted for every miss: one tween of the shrink's progress, so
    // a restart shrinks from the scale the ball was activated at.
    Engine::Tween _scaleForWrongArea;
    Engine::Vec3 _activationScale{1.0f};
    float _shrinkProgress = 0.0f;
    Core::UpgradeManager* _upgradeManager = nullptr;
    Core::GameManager* _gameManager = nullptr;
    Core::WeldBallManager* _weldBallManager = nullptr;
    float _timeCounter = 0.0f;
};

} // namespace Zalt::InGame
