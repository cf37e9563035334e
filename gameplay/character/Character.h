#pragma once
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {
class BoxCollider;
class GameObject;
} // namespace Engine
namespace Zalt::Core {
class GameManager;
class HapticManager;
class MoneyManager;
class RemoteConfigManager;
class SoundManager;
class UpgradeManager;
} // namespace Zalt::Core

namespace Zalt::InGame {

class InGameCameraManagers;
class InGameCharacterManager;
class InGameCollectMoneyManager;
class InGameGateManager;

// The character object of a level: its transform, both hands, the weld ray and the tagged
// trigger contacts of the road. Moves along +z (or up +y on a vertical weld) and sideways by
// the steering value, within the limits of its phase.
class Character : public Engine::Component {
public:
    static constexpr float cWeldRayLength = 1000.0f; // metres
    static constexpr float cSurfaceEaseRate = 10.0f; // per second: easing onto the weld surface
    static constexpr float cStraightenFactor = 0.1f; // rotation lerp factor per frame
    static constexpr float cVerticalTilt = -45.0f;   // degrees about x on a vertical weld
    static constexpr float cSeparateStep = 0.5f;     // metres per frame on a split road

    // Money phase: sideways within the money limits, forward, height unchanged.
    void MoneyMovement(float horizontal, float horizontalSpeed, float verticalSpeed);
    // verticalOrHorizontal true: horizontal surface at the weld ray's height; false: vertical
    // surface at its depth. Both within the weld limits.
    void WeldMovement(float horizontal, float horizontalSpeed, float verticalSpeed, bool verticalOrHorizontal);
    void GeneralMovementHorizontal(float horizontal, float horizontalSpeed, float verticalSpeed, float clampMax,
                                   float clampMin, float yAxis);
    void GeneralMovementVertical(float horizontal, float horizontalSpeed, float verticalSpeed, float clampMax,
                                 float clampMin, float zAxis);
    // Casts the weld ray; the height (depth) to move to this frame: the current one with no hit,
    // else eased toward the hit point at cSurfaceEaseRate per second.
    float WeldYAxis();
    float WeldZAxis();
    void SeparateMovement(const std::vector<Engine::Transform*>& currentSeparateRate);
    // Tweens the hands (cHandTweenSeconds) to the local positions of the two markers.
    void SetPositionForTransitation(Engine::Transform* weldHand, Engine::Transform* moneyHand);
    void SetClampData(float min, float max);
    Engine::Vec3 GetPosition() const;
    Engine::Vec3 GetStackPosition() const;
    float GetGem() const { return _earnGem; }
    bool CollectMoney() const; // true when the carried stack is empty
    const Engine::RaycastHit& GetHit() const { return _hit; }
    bool GetHitCheck() const { return _hitCheck; }

    // Editor data.
    Engine::Transform* _weldHand = nullptr;
    Engine::Transform* _moneyHand = nullptr;
    Engine::Transform* _weldRayPosition = nullptr;
    Engine::Transform* _stackPosition = nullptr;
    Engine::Transform* _weldPoints = nullptr;
    int _layerMaskForWeldPoint = 1 << 6; // weldable surfaces (layer 6)
    Engine::BoxCollider* _handCollider = nullptr;
    Engine::GameObject* _moneyHandTrail = nullptr;
    Engine::GameObject* _weldHandTrail = nullptr;
    float _horizontalWeldClampMax = 2.0f;
    float _horizontalHandMoneyClampMax = 2.0f;
    float _horizontalWeldClampMin = -2.0f;
    float _horizontalHandMoneyClampMin = -2.0f;

protected:
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    float DeltaTime() const;
    float EaseTowardHit(float current, float hit) const;
    bool CastWeldRay();

    Engine::Transform* _transform = nullptr;
    Core::GameManager* _gameManager = nullptr;
    Core::UpgradeManager* _upgradeManager = nullptr;
    Core::HapticManager* _hapticManager = nullptr;
    Core::SoundManager* _soundManager = nullptr;
    Core::RemoteConfigManager* _remoteConfigManager = nullptr;
    InGameCharacterManager* _inGameCharacterManager = nullptr;
    InGameGateManager* _gateManager = nullptr;
    InGameCollectMoneyManager* _ingameCollectMoneyManager = nullptr;
    Core::MoneyManager* _moneyManager = nullptr;
    InGameCameraManagers* _cameraManager = nullptr; // taken at the "Final" contact

    Engine::RaycastHit _hit;
    bool _hitCheck = false;
    float _weldRateTime = 0.0f; // game time before which no weld fires, seconds
    float _earnGem = 0.0f;      // gems earned by welding in this run
    int _earnGemRate = 0;
    int _separateCount = 0; // next split-road waypoint; never reset
};

} // namespace Zalt::InGame
