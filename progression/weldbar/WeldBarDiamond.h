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
//
// A diamond that has come to rest in the pile turns kinematic: it stays where it lies and the
// diamonds still falling land on it as on the tube's floor. A resting pile of dynamic boxes costs
// the solver about 10 µs a diamond every frame; frozen, the pile costs nothing and a frame pays
// only for the few diamonds still in the air.
class WeldBarDiamond : public PoolableComponent {
public:
    using Action = Engine::InplaceFunction<void()>;

    static constexpr float cJumpHeight = 2.0f;  // world units
    static constexpr float cMoveSeconds = 0.2f; // the jump and the shrink
    static constexpr float cDelayFactor = 0.7f; // delay = frame time × index × this

    void Create() override;   // keeps its transform, its pool and its scale
    void Active() override;   // stops its tweens, restores its scale, body dynamic at rest, collider on
    void Inactive() override; // stops its tweens (a copy taken back mid-flight must not return twice)
    void Update() override;   // a dynamic diamond at rest for _settleSeconds turns kinematic

    // Jumps to `position` (world) and shrinks to zero, both after frame time × index × 0.7 s.
    // When the shrink ends: calls `action` if lastElement, then goes back to the pool.
    void MoveUI(int index, const Engine::Vec3& position, bool lastElement, Action action);
    void CloseGravity();                                // body kinematic, collider off
    void CreatePosition(const Engine::Vec3& createPos); // world position
    void IncreaseMoney() {}

    // True between MoveUI and the return to the pool.
    bool IsMoving() const { return _moving; }
    // True once it has come to rest in the bar (kinematic until the pool hands it out again).
    bool IsSettled() const { return _settled; }

    // Editor data; the first on the object when not set.
    Engine::Rigidbody* _rigidbody = nullptr;
    Engine::Collider* _collider = nullptr;
    // Resting: slower than _settleSpeed (metres per second) and turning slower than _settleSpin
    // (radians per second) for _settleSeconds of game time in a row.
    float _settleSpeed = 0.2f;
    float _settleSpin = 2.0f;
    float _settleSeconds = 0.15f;

private:
    void MoveCompleted();

    WeldBarDiamondPool* _diamondPool = nullptr;
    Engine::Transform* _transform = nullptr;
    Engine::Vec3 _tempLocalScale{1.0f};
    Action _action;
    bool _lastElement = false;
    bool _moving = false;
    bool _settled = false;
    float _restSeconds = 0.0f;
};

} // namespace Zalt::Core
