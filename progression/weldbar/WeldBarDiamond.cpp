/*
 * Takes a pooled diamond through its life: Active makes it a falling body, Update freezes it once
 * it has lain still, and MoveUI tweens it out and hands it back to the pool. _moving marks the
 * tweened part, during which Update leaves the body alone. Create must run before the rest, since
 * it stores the transform and the scale they rely on.
 */
#include "progression/weldbar/WeldBarDiamond.h"

#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

#include <glm/geometric.hpp>

#include <utility>

namespace Zalt::Core {

void WeldBarDiamond::Create() {
    _transform = &GetTransform();
    // Kept because MoveUI shrinks the diamond to zero; Active puts this scale back on reuse.
    _tempLocalScale = _transform->LocalScale();
    if (!_rigidbody) _rigidbody = GetGameObject().GetComponent<Engine::Rigidbody>();
    if (!_collider) _collider = GetGameObject().GetComponent<Engine::Collider>();
    _diamondPool = Services(*this).Pools.GetPool<WeldBarDiamondPool>();
}

void WeldBarDiamond::Active() {
    GetWorld().Tweens().Kill(_transform);
    _moving = false;
    _settled = false;
    _restSeconds = 0.0f;
    _transform->SetLocalScale(_tempLocalScale);
    if (_rigidbody) {
        _rigidbody->SetType(Engine::BodyType::Dynamic);
        // A reused diamond drops from rest, not with the speed it had when it was taken back.
        _rigidbody->velocity = Engine::Vec3(0.0f);
        _rigidbody->angularVelocity = Engine::Vec3(0.0f);
    }
    if (_collider) _collider->SetEnabled(true);
}

void WeldBarDiamond::Inactive() {
    if (!_moving) return;
    GetWorld().Tweens().Kill(_transform);
    _moving = false;
    _action = nullptr;
}

void WeldBarDiamond::Update() {
    if (_moving || _settled || !_rigidbody || _rigidbody->IsKinematic()) return;
    // Squared lengths are compared with squared limits, which saves the square roots: 0.2 becomes
    // 0.04. Both the speed and the spin must be low.
    const bool resting = glm::dot(_rigidbody->velocity, _rigidbody->velocity) <= _settleSpeed * _settleSpeed &&
                         glm::dot(_rigidbody->angularVelocity, _rigidbody->angularVelocity) <= _settleSpin * _settleSpin;
    // One frame above either limit starts the count again from zero. At 60 frames per second, 0.15
    // s is about nine resting frames in a row.
    _restSeconds = resting ? _restSeconds + GetWorld().GetClock().DeltaTime() : 0.0f;
    if (_restSeconds < _settleSeconds) return;
    _settled = true;
    _rigidbody->SetType(Engine::BodyType::Kinematic);
    _rigidbody->velocity = Engine::Vec3(0.0f);
    _rigidbody->angularVelocity = Engine::Vec3(0.0f);
}

void WeldBarDiamond::MoveUI(int index, const Engine::Vec3& position, bool lastElement, Action action) {
    Engine::TweenManager& tweens = GetWorld().Tweens();
    // Staggers the jumps by index: with a frame of 1/60 s, index 10 waits about 0.117 s. The frame
    // time is read once here, so later frames do not change the delay.
    const float delay = GetWorld().GetClock().DeltaTime() * static_cast<float>(index) * cDelayFactor;
    _action = std::move(action);
    _lastElement = lastElement;
    _moving = true;
    tweens.Jump(*_transform, position, cJumpHeight, 1, cMoveSeconds).SetDelay(delay);
    // Both tweens share one delay and duration, and only the shrink carries the completion, so
    // MoveCompleted runs once per move.
    tweens.Scale(*_transform, Engine::Vec3(0.0f), cMoveSeconds).SetDelay(delay).OnComplete([this] { MoveCompleted(); });
}

void WeldBarDiamond::MoveCompleted() {
    _moving = false;
    // Moved out first: the action may start another section's moves.
    Action action = std::move(_action);
    _action = nullptr;
    if (_lastElement && action) action();
    // Comes after the action, so the last diamond is still out of the pool while the action runs.
    if (_diamondPool) _diamondPool->PutToPool(this);
}

void WeldBarDiamond::CloseGravity() {
    if (_rigidbody) _rigidbody->SetType(Engine::BodyType::Kinematic);
    if (_collider) _collider->SetEnabled(false);
}

void WeldBarDiamond::CreatePosition(const Engine::Vec3& createPos) { _transform->SetPosition(createPos); }

} // namespace Zalt::Core
