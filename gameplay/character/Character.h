#pragma once
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <vector>

namespace Engine {
class BoxCollider;
class GameObject;
} // namespace Engine
namespace Zalt::Core {
class GameManager;
class GemPool;
class HapticManager;
class MoneyManager;
class RemoteConfigManager;
class SoundManager;
class UpgradeManager;
class WeldBallManager;
class WeldBarManager;
enum class HapticTypes;
} // namespace Zalt::Core

namespace Zalt::InGame {

class InGameCameraManagers;
class InGameCharacterManager;
class InGameClampManager;
class InGameCollectMoneyManager;
class InGameFinalManager;
class InGameGateManager;
class InGameShowTextManager;
class InGameUIManager;
class InGameWeldManager;

// How many welds hit each kind of surface in this run (for the state dump).
struct WeldCounts {
    int center = 0; // "TrueAreaCenter"
    int edge = 0;   // "TrueAreaEdge"
    int wrong = 0;  // "WrongArea"
    int other = 0;  // any other tag: the interval passes, nothing else
    int final = 0;  // final welds
    nlohmann::json ToJson() const;
};

// The character object of a level: its transform, both hands, the weld ray and the tagged
// trigger contacts of the road. Moves along +z (or up +y on a vertical weld) and sideways by
// the steering value, within the limits of its phase.
class Character : public Engine::Component {
public:
    static constexpr float cWeldRayLength = 1000.0f;    // metres
    static constexpr float cSurfaceEaseRate = 10.0f;    // per second: easing onto the weld surface
    static constexpr float cStraightenFactor = 0.1f;    // rotation lerp factor per frame
    static constexpr float cVerticalTilt = -45.0f;      // degrees about x on a vertical weld
    static constexpr float cSeparateStep = 0.5f;        // metres per frame on a split road
    static constexpr float cWeldBallLift = 0.1f;        // metres above the hit point
    static constexpr float cFinalWeldSoundRate = 0.01f; // plays the weld sound as a loop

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
    // Gems as if welds had earned them (the debug win of a run with gems).
    void AddEarnedGems(float gems) { _earnGem += gems; }
    bool CollectMoney() const; // true when the carried stack is empty
    const Engine::RaycastHit& GetHit() const { return _hit; }
    bool GetHitCheck() const { return _hitCheck; }

    // The weld step, every frame of the weld states: at most one weld per Rate interval (× final),
    // on the surface the weld ray hit this frame. final 1: a weld section, judged by the tag of
    // the surface; otherwise the final.
    void Weld(float final);
    // One weld ball at the hit, its animation, the weld text of kind satisfyingText, the haptic
    // and the gem payout with countInterval.
    void WeldBallHandle(bool anim, Core::HapticTypes ht, int satisfyingText, int countInterval);
    // Gem payout: countInterval 0 (a miss) and 3 (the final) pay nothing; from Rate level 4 on,
    // only every second (4) or third (5 and up) centre weld pays.
    void WeldTextNumChange(int i);
    // x rounded to two decimals, halves to even, as the gem text shows it.
    static float RoundGemText(float x);
    const WeldCounts& GetWeldCounts() const { return _weldCounts; }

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
    InGameCameraManagers* _cameraManager = nullptr;
    Core::GemPool* _gemPool = nullptr;
    InGameUIManager* _inGameUIManager = nullptr;
    InGameWeldManager* _weldManager = nullptr;
    InGameFinalManager* _inGameFinalManager = nullptr;
    InGameClampManager* _inGameClampManager = nullptr;
    InGameShowTextManager* _inGameShowTextManager = nullptr;
    Core::WeldBallManager* _weldBallManager = nullptr;
    Core::WeldBarManager* _weldbarManager = nullptr;

    Engine::RaycastHit _hit;
    bool _hitCheck = false;
    double _weldRateTime = 0.0; // game time before which no weld fires, seconds
    float _earnGem = 0.0f;      // gems earned by welding in this run
    int _earnGemRate = 0;
    int _separateCount = 0; // next split-road waypoint; never reset
    WeldCounts _weldCounts;
};

} // namespace Zalt::InGame
