#pragma once
#include "core/pools/PoolableComponent.h"
#include "engine/core/InplaceFunction.h"
#include "engine/core/Math.h"

namespace Engine {
class Collider;
class Rigidbody;
} // namespace Engine

namespace Zalt::Core {

class WeldBarDiamondPool;

// A diamond of the weld bar, kept by WeldBarDiamondPool. It drops into the bar's tube as a
// dynamic body; when the section ends it jumps out, shrinks to nothing and goes back to its pool.
class WeldBarDiamond : public PoolableComponent {
public:
    using Action = Engine::InplaceFunction<void()>;

    static constexpr float cJumpHeight = 2.0f;  // world units
    static constexpr float cMoveSeconds = 0.2f; // the jump and the shrink
    static constexpr float cDelayFactor = 0.7f; // delay = frame time × index × this

    void Create() override;   // keeps its transform, its pool and its scale
    void Active() override;   // stops its tweens, restores its scale, body dynamic at rest, collider on
    void Inactive() override; // stops its tweens (a copy taken back mid-flight must not return twice)

    // Jumps to `position` (world) and shrinks to zero, both after frame time × index × 0.7 s.
    // When the shrink ends: calls `action` if lastElement, then goes back to the pool.
    void MoveUI(int index, const Engine::Vec3& position, bool lastElement, Action action);
    void CloseGravity();                                // body kinematic, collider off
    void CreatePosition(const Engine::Vec3& createPos); // world position
    void IncreaseMoney() {}

    // True between MoveUI and the return to the pool.
    bool IsMoving() const { return _moving; }

    // Editor data; the first on the object when not set.
    Engine::Rigidbody* _rigidbody = nullptr;
    Engine::Collider* _collider = nullptr;

private:
    void MoveCompleted();

    WeldBarDiamondPool* _diamondPool = nullptr;
    Engine::Transform* _transform = nullptr;
    Engine::Vec3 _tempLocalScale{1.0f};
    Action _action;
    bool _lastElement = false;
    bool _moving = false;
};

} // namespace Zalt::Core
