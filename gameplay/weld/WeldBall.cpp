/*
 * Takes one pooled ball through its life: Create prepares it once, Active scales it from the size
 * upgrade, PlayAnim shows a hit or a miss, and Update hands it back after _time seconds. Create
 * has to come first, because the other methods use the transform and the shrink tween it stores.
 * Inactive puts back the creation scale and the normal animator speed for the next use.
 */
#include "gameplay/weld/WeldBall.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/gates/InGameGateManager.h"
#include "gameplay/weld/WeldBallManager.h"
#include "progression/upgrade/UpgradeManager.h"

#include <glm/common.hpp>

namespace Zalt::InGame {

void WeldBall::Create() {
    _transfrom = &GetTransform();
    _gameObject = &GetGameObject();
    _tempScale = _transfrom->LocalScale();
    if (!_animator) _animator = _gameObject->GetComponent<Engine::Animator>();
    // Bound now, while the pool fills: a lazy bind at the first missed weld would allocate mid-play.
    if (_animator) _animator->Rebind();

    Engine::TweenManager& tweens = GetWorld().Tweens();
    // The tween moves a plain progress up to 1 and ApplyShrink turns it into a scale, so one
    // sequence serves every ball size. Auto-kill is off because later misses restart it.
    Engine::Tween shrink = tweens.Float([this] { return _shrinkProgress; },
                                        [this](float progress) { ApplyShrink(progress); }, 1.0f, cWrongShrinkSeconds);
    _scaleForWrongArea = tweens.NewSequence().Append(shrink).SetAutoKill(false).SetTarget(this, _gameObject).Pause();

    _timeCounter = 0.0f;
}

void WeldBall::TakeServices() {
    // The manager is assigned last and doubles as the flag that all three pointers are set.
    if (_weldBallManager) return;
    const Core::MainServices& services = Core::Services(*this);
    _upgradeManager = &services.Upgrades;
    _gameManager = &services.Game;
    _weldBallManager = &services.WeldBalls;
}

void WeldBall::Active() {
    TakeServices();
    const LevelServices* level = _gameManager->Services();
    const float size = _upgradeManager->SizeValueInGame(level ? level->Gates.Size : 0);
    _activationScale = Engine::Vec3(size);
    _transfrom->SetLocalScale(_activationScale);
    _timeCounter = 0.0f;
}

void WeldBall::Inactive() {
    GetWorld().Tweens().Kill(_transfrom);
    _scaleForWrongArea.Pause(); // a ball taken back mid-shrink must not go on shrinking in the pool
    _transfrom->SetLocalScale(_tempScale);
    if (_animator) _animator->speed = 1.0f;
    _timeCounter = 0.0f;
}

void WeldBall::Update() {
    _timeCounter += GetWorld().GetClock().DeltaTime();
    if (_timeCounter > _time) {
        TakeServices();
        _weldBallManager->PutToPool(this);
        _timeCounter = 0.0f;
    }
}

void WeldBall::ApplyShrink(float progress) {
    _shrinkProgress = progress;
    // From scale 1.0 towards 0.5, a progress of 0.5 gives 0.75.
    _transfrom->SetLocalScale(glm::mix(_activationScale, Engine::Vec3(cWrongScale), progress));
}

void WeldBall::PlayTrueAnim() {
    if (!_animator) return;
    _animator->SetInteger(_animId, 0);
    _animator->Play(_trueAnimStateName, 0, 0.0f);
}

void WeldBall::PlayWrongAnim() {
    // ApplyShrink mixes from this value, so it has to be taken before the restart.
    _activationScale = _transfrom->LocalScale();
    _scaleForWrongArea.Restart();
    // A ball without an animator still shrinks.
    if (!_animator) return;
    _animator->SetInteger(_animId, 1);
    _animator->Play(_wrongAnimStateName, 0, 0.0f);
}

void WeldBall::WeldPointPosition(const Engine::Vec3& p) { _transfrom->SetPosition(p); }

void WeldBall::SetAnimationSpeed(float f) {
    if (_animator) _animator->speed = f;
}

} // namespace Zalt::InGame
