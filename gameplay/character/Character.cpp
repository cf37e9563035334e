/*
 * Moves the character, welds at a timed rate on the surface its ray finds, and turns trigger
 * contacts into changes of phase. The weld movements cast the ray and leave the result in _hit and
 * _hitCheck, which Weld then reads, so a weld acts on the latest cast. A weld places a ball, shows
 * feedback and may add to _earnGem, which final welds pass on to the final manager. Awake has to
 * run before all of this, because it caches the services the other methods use.
 */
#include "gameplay/character/Character.h"

#include "core/level/GameManager.h"
#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/camera/InGameCameraManagers.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/feedback/InGameShowTextManager.h"
#include "gameplay/feedback/InGameUIManager.h"
#include "gameplay/gates/InGameGateManager.h"
#include "gameplay/money/InGameCollectMoneyManager.h"
#include "gameplay/money/Money.h"
#include "gameplay/money/MoneyManager.h"
#include "gameplay/road/InGameClampManager.h"
#include "gameplay/road/SeparateRoad.h"
#include "gameplay/weld/InGameWeldManager.h"
#include "gameplay/weld/WeldBall.h"
#include "gameplay/weld/WeldBallManager.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "liveops/sound/HapticManager.h"
#include "liveops/sound/SoundManager.h"
#include "progression/final/InGameFinalManager.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/weldbar/WeldBarManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Zalt::InGame {

namespace {
// Normalised linear interpolation along the shorter way round.
Engine::Quat Nlerp(const Engine::Quat& from, Engine::Quat to, float t) {
    // A quaternion and its negation are the same rotation; flipping the sign keeps the blend from
    // taking the long way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(glm::lerp(from, to, t));
}
} // namespace

void Character::Awake() {
    _transform = &GetTransform();
    const Core::MainServices& services = Core::Services(*this);
    _gameManager = &services.Game;
    _upgradeManager = &services.Upgrades;
    _hapticManager = &services.Haptics;
    _soundManager = &services.Sound;
    _remoteConfigManager = &services.RemoteConfig;
    _moneyManager = &services.Money;
    _weldBallManager = &services.WeldBalls;
    _weldbarManager = &services.WeldBar;
    _gemPool = services.Pools.GetPool<Core::GemPool>();
    // Level services are taken only when a level provides them, whereas the main services above
    // are taken unconditionally.
    if (const InGame::LevelServices* level = _gameManager->Services()) {
        _inGameCharacterManager = &level->Character;
        _gateManager = &level->Gates;
        _ingameCollectMoneyManager = &level->CollectMoney;
        _inGameUIManager = &level->UI;
        _weldManager = &level->Weld;
        _inGameFinalManager = &level->Final;
        _inGameClampManager = &level->Clamps;
        _inGameShowTextManager = &level->ShowText;
        _cameraManager = &level->Cameras;
    }
}

// The first three keys are the collider tags that Weld tells apart. "other" counts normal welds on
// anything else, and "final" counts welds whose factor is not 1.
nlohmann::json WeldCounts::ToJson() const {
    return {
        {"TrueAreaCenter", center}, {"TrueAreaEdge", edge}, {"WrongArea", wrong}, {"other", other}, {"final", final}};
}

// The factor does two jobs: it scales the wait until the next weld, and any value other than
// exactly 1 selects the final branch. Nothing happens without a surface hit or before the wait is
// over.
void Character::Weld(float final) {
    if (!_hitCheck) return;
    const double now = GetWorld().GetClock().Time();
    // The epsilon lets a weld that is due right now go ahead despite rounding in the clock.
    if (_weldRateTime > now + Engine::Clock::cTimeEpsilon) return;
    const int rate = _gateManager ? _gateManager->Rate : 0;
    const float interval = _upgradeManager->WeldRateValueInGame(rate);
    // An interval of 0.2 s with factor 0.5 makes the next weld due in 0.1 s. It counts from now,
    // so time lost to a late frame is not caught up, and it is spent even when the surface turns
    // out to have no weld tag.
    _weldRateTime = now + static_cast<double>(interval * final);
    const float soundRate =
        _gateManager ? _upgradeManager->PowerValueInGame(_gateManager->Power) : 1.0f;

    if (final == 1.0f) {
        const Engine::GameObject* surface = _hit.collider ? &_hit.collider->GetGameObject() : nullptr;
        if (surface && surface->CompareTag("TrueAreaCenter")) {
            ++_weldCounts.center;
            // The last argument is the gem divisor: 1 pays the full income, while the 0 and 3
            // passed further down pay nothing.
            WeldBallHandle(true, Core::HapticTypes::HeavyImpact, 0, 1);
            _weldbarManager->FillDiamond();
            _soundManager->PlaySound(Core::Sounds::SuccessWeld, soundRate);
        } else if (surface && (surface->CompareTag("TrueAreaEdge") || surface->CompareTag("WrongArea"))) {
            // Edge and wrong area differ only in the counter; ball, text, haptic and sound are the
            // same.
            surface->CompareTag("TrueAreaEdge") ? ++_weldCounts.edge : ++_weldCounts.wrong;
            WeldBallHandle(false, Core::HapticTypes::MediumImpact, 2, 0);
            _soundManager->PlaySound(Core::Sounds::FailWeld, soundRate);
        } else {
            // An untagged surface is only counted: no ball, no feedback, no gem.
            ++_weldCounts.other;
        }
        return;
    }
    ++_weldCounts.final;
    WeldBallHandle(true, Core::HapticTypes::HeavyImpact, 0, 3);
    // The sound first: a weld that spends the last gems ends the final inside FinalUpdate, whose
    // stop of the weld sounds must come after this weld's loop, not before it.
    _soundManager->PlaySound(Core::Sounds::SuccessWeld, cFinalWeldSoundRate);
    if (_inGameFinalManager) _inGameFinalManager->FinalUpdate(*_transform, _earnGem, _hit);
    _weldbarManager->CloseWeldBar();
}

// A missing ball is logged but does not stop the text, the haptic or the gem payment that follow.
void Character::WeldBallHandle(bool anim, Core::HapticTypes ht, int satisfyingText, int countInterval) {
    WeldBall* ball = _weldBallManager->GetWeldBall();
    if (ball) {
        ball->PlayAnim(anim);
        ball->WeldPointPosition(_hit.point + Engine::Vec3(0.0f, cWeldBallLift, 0.0f));
    } else {
        Engine::Log::Error("Character: no weld ball for the material {} (\"MainOfferType\")",
                           Core::WeldBallTypeName(_weldBallManager->_myType));
    }
    if (_inGameShowTextManager) _inGameShowTextManager->OpenSatisfyingText(satisfyingText);
    _hapticManager->CallHaptic(ht);
    WeldTextNumChange(countInterval);
}

// 0.125 becomes 12.5, rounds to 12 and gives 0.12, while 0.375 becomes 37.5, rounds to 38 and
// gives 0.38. Only the shown text is rounded; _earnGem keeps the exact amount.
float Character::RoundGemText(float x) {
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<float>(std::nearbyint(static_cast<double>(x) * 100.0) / 100.0);
}

// Pays gems for one weld, where i divides the income and 0 or 3 means no payment. At gate rates of
// 4 and above only some of the welds pay.
void Character::WeldTextNumChange(int i) {
    if (i == 0 || i == 3) return;
    const int rate = _gateManager ? _gateManager->Rate : 0;
    if (rate >= 4) {
        // Rate 4 pays every second weld and higher rates every third: at rate 5 the counter goes
        // 1, 2 and returns, then reaches 3, pays and starts again from 0.
        const int every = rate == 4 ? 2 : 3;
        ++_earnGemRate;
        if (_earnGemRate < every) return;
    }
    _earnGemRate = 0;
    const float x =
        _upgradeManager->IncomeValueInGame(_gateManager ? _gateManager->Income : 0);
    const float gem = x / static_cast<float>(i);
    _earnGem += gem;
    // The amount has already been added, so a disabled indicator or an empty pool costs only the
    // floating text.
    if (_remoteConfigManager->GetWeldGemIndicator() && _gemPool)
        if (Gem* text = _gemPool->GetFromPool()) text->WriteText(RoundGemText(gem));
    if (_inGameUIManager) _inGameUIManager->IncreaseEarnGemkUI();
}

float Character::DeltaTime() const { return GetWorld().GetClock().DeltaTime(); }

// Passes the current height back in, so the character keeps its y while moving along x and z.
void Character::MoneyMovement(float horizontal, float horizontalSpeed, float verticalSpeed) {
    GeneralMovementHorizontal(horizontal, horizontalSpeed, verticalSpeed, _horizontalHandMoneyClampMax,
                              _horizontalHandMoneyClampMin, _transform->Position().y);
    if (_gateManager)
        _soundManager->PlaySound(Core::Sounds::Empty, _upgradeManager->PowerValueInGame(_gateManager->Power));
}

// True moves forward along z with y following the surface; false climbs along y with z following
// it. The ray is cast while the arguments are evaluated, so it starts from where the character
// stood before this step.
void Character::WeldMovement(float horizontal, float horizontalSpeed, float verticalSpeed, bool verticalOrHorizontal) {
    if (verticalOrHorizontal)
        GeneralMovementHorizontal(horizontal, horizontalSpeed, verticalSpeed, _horizontalWeldClampMax,
                                  _horizontalWeldClampMin, WeldYAxis());
    else
        GeneralMovementVertical(horizontal, horizontalSpeed, verticalSpeed, _horizontalWeldClampMax,
                                _horizontalWeldClampMin, WeldZAxis());
}

// Sideways and forward steps scale with the frame time, but the straightening is a fixed fraction
// per call. Only x is limited: with a minimum of -2, a step from -1.9 to -2.2 ends at -2.
void Character::GeneralMovementHorizontal(float horizontal, float horizontalSpeed, float verticalSpeed, float clampMax,
                                          float clampMin, float yAxis) {
    const float dt = DeltaTime();
    _transform->SetRotation(Nlerp(_transform->Rotation(), Engine::Identity(), cStraightenFactor));
    Engine::Vec3 position =
        _transform->Position() + Engine::Vec3(horizontal * horizontalSpeed * dt, 0.0f, verticalSpeed * dt);
    if (position.x < clampMin)
        position.x = clampMin;
    else if (position.x > clampMax)
        position.x = clampMax;
    _transform->SetPosition({position.x, yAxis, position.z});
}

// The counterpart for walls: verticalSpeed drives y, z is taken from the caller, and the rotation
// eases towards a fixed tilt instead of upright.
void Character::GeneralMovementVertical(float horizontal, float horizontalSpeed, float verticalSpeed, float clampMax,
                                        float clampMin, float zAxis) {
    const float dt = DeltaTime();
    const Engine::Quat tilt = Engine::Euler(cVerticalTilt, 0.0f, 0.0f);
    _transform->SetRotation(Nlerp(_transform->Rotation(), tilt, cStraightenFactor));
    Engine::Vec3 position =
        _transform->Position() + Engine::Vec3(horizontal * horizontalSpeed * dt, verticalSpeed * dt, 0.0f);
    if (position.x < clampMin)
        position.x = clampMin;
    else if (position.x > clampMax)
        position.x = clampMax;
    _transform->SetPosition({position.x, position.y, zAxis});
}

bool Character::CastWeldRay() {
    // The ray runs along the origin's own down direction, so it turns with a tilted character and
    // can meet a wall.
    const Engine::Transform& origin = _weldRayPosition ? *_weldRayPosition : *_transform;
    // Cleared first so that a miss leaves no collider or point from an earlier cast.
    _hit = {};
    _hitCheck = GetWorld().Physics().Raycast(origin.Position(), -origin.Up(), cWeldRayLength,
                                             static_cast<uint32_t>(_layerMaskForWeldPoint), _hit);
    return _hitCheck;
}

float Character::EaseTowardHit(float current, float hit) const {
    // With rate times frame time at 0.25, going from 1 towards 3 gives 1.5. The cap at 1 makes a
    // long frame land on the surface instead of overshooting it.
    return current + (hit - current) * std::min(1.0f, std::max(0.0f, cSurfaceEaseRate * DeltaTime()));
}

// On a miss the height stays as it is, but _hitCheck turns false and stops Weld.
float Character::WeldYAxis() {
    const float current = _transform->Position().y;
    return CastWeldRay() ? EaseTowardHit(current, _hit.point.y) : current;
}

// The same easing as WeldYAxis, applied to depth for vertical surfaces.
float Character::WeldZAxis() {
    const float current = _transform->Position().z;
    return CastWeldRay() ? EaseTowardHit(current, _hit.point.z) : current;
}

// Walks the waypoints in order, one step per call, with _separateCount as the index of the current
// one. An index past the end or a null waypoint leaves the character where it is.
void Character::SeparateMovement(const std::vector<Engine::Transform*>& currentSeparateRate) {
    if (_separateCount < 0 || _separateCount >= static_cast<int>(currentSeparateRate.size()) ||
        !currentSeparateRate[_separateCount])
        return;
    const Engine::Vec3 target = currentSeparateRate[_separateCount]->Position();
    Engine::Vec3 position = _transform->Position();
    const Engine::Vec3 toTarget = target - position;
    const float distance = glm::length(toTarget);
    // The step has a fixed length per call. Snapping when the target is within reach prevents
    // overshoot and avoids dividing by a zero distance.
    position = distance <= cSeparateStep ? target : position + toTarget / distance * cSeparateStep;
    _transform->SetPosition(position);

    // Measured after the move, so on arrival it is zero; the length checks below then avoid
    // normalising a zero vector.
    Engine::Vec3 direction = target - position;
    const float length = glm::length(direction);
    direction = length > 1e-5f ? direction / length : Engine::Vec3(0.0f);
    const Engine::Quat look = length > 1e-5f ? glm::quatLookAtLH(direction, Engine::cUp) : Engine::Identity();
    const Engine::Vec3 euler = Engine::ToEuler(look);
    // Near-zero angles mean either arrival or a target straight ahead along z; in both cases the
    // current rotation is kept.
    if (glm::dot(euler, euler) >= 1e-10f)
        _transform->SetRotation(Nlerp(_transform->Rotation(), look, cStraightenFactor));

    const Engine::Vec3 rest = target - position;
    // Compares squared lengths, so 1e-10 means within 0.00001 units; a snap to the target
    // therefore counts in the same call.
    if (glm::dot(rest, rest) < 1e-10f) {
        ++_separateCount;
        // With three waypoints the index reaches 3 here and the money phase opens; the bounds
        // check at the top then turns further calls into no-ops.
        if (_separateCount == static_cast<int>(currentSeparateRate.size()) && _inGameCharacterManager)
            _inGameCharacterManager->OpenMoney();
    }
}

// A hand moves only when both it and its target exist. The target's local position is used, so the
// two should share an equivalent parent space.
void Character::SetPositionForTransitation(Engine::Transform* weldHand, Engine::Transform* moneyHand) {
    auto& tweens = GetWorld().Tweens();
    if (_moneyHand && moneyHand)
        tweens.MoveLocal(*_moneyHand, moneyHand->LocalPosition(), InGameCharacterManager::cHandTweenSeconds);
    if (_weldHand && weldHand)
        tweens.MoveLocal(*_weldHand, weldHand->LocalPosition(), InGameCharacterManager::cHandTweenSeconds);
}

// Sets the same limits for welding and money movement. A character already outside them is pulled
// in at its next move, not here.
void Character::SetClampData(float min, float max) {
    _horizontalWeldClampMax = max;
    _horizontalHandMoneyClampMax = max;
    _horizontalWeldClampMin = min;
    _horizontalHandMoneyClampMin = min;
}

Engine::Vec3 Character::GetPosition() const { return GetTransform().Position(); }

// Falls back to the character's own position when no stack point is set.
Engine::Vec3 Character::GetStackPosition() const {
    return _stackPosition ? _stackPosition->Position() : GetTransform().Position();
}

// True while the money stack is empty or there is no stack manager, not while notes are being
// collected.
bool Character::CollectMoney() const { return !_ingameCollectMoneyManager || _ingameCollectMoneyManager->Count() == 0; }

// Acts on the first tag that matches, so one contact runs at most one branch; without a character
// manager contacts are ignored.
void Character::OnTriggerEnter(Engine::Collider& other) {
    const Engine::GameObject& object = other.GetGameObject();
    auto haptic = [this](Core::HapticTypes type) {
        _hapticManager->CallHaptic(type);
    };
    if (!_inGameCharacterManager) return;
    if (object.CompareTag("ShootGate")) {
        _inGameCharacterManager->OpenMoney();
        if (_inGameUIManager) _inGameUIManager->OpenMoneyStackUIAndCloseWeldGem();
        if (_gateManager)
            _soundManager->PlaySound(Core::Sounds::Empty, _upgradeManager->PowerValueInGame(_gateManager->Power));
        haptic(Core::HapticTypes::MediumImpact);
    } else if (object.CompareTag("WeldGate")) {
        _inGameCharacterManager->OpenWeld(&other);
    } else if (object.CompareTag("Money")) {
        Money* money = _moneyManager->GetMoney(&other);
        // A note that cannot be looked up is logged and dropped before the stack, the indicator or
        // the haptic are touched.
        if (!money || !_ingameCollectMoneyManager) {
            Engine::Log::Error("Character: a \"Money\" contact '{}' is not a registered note", object.Name());
            return;
        }
        _ingameCollectMoneyManager->Add(money);
        money->SetTagWithStack();
        // Started after Add, so the wave is requested with the new note already handed to the
        // stack.
        StartRoutine(_ingameCollectMoneyManager->WaveMoneyStackCor());
        if (_inGameUIManager) _inGameUIManager->HandMoneyIndicator(1);
        haptic(Core::HapticTypes::MediumImpact);
        money->MoneyCollectSound();
    } else if (object.CompareTag("Final")) {
        _cameraManager->FinalCamera();
        _inGameCharacterManager->OpenWeld(nullptr);
        // Written after OpenWeld so that Final is the state left standing.
        _inGameCharacterManager->CharacterStateEnum = InGameCharacterManager::CharacterState::Final;
        if (_inGameUIManager) _inGameUIManager->OpenWeldGemAndCloseMoneyStackUI();
    } else if (object.CompareTag("ClampEnter")) {
        float min = 0.0f;
        float max = 0.0f;
        // GetMinMax fills both limits; they are applied only when it reports success.
        if (!_inGameClampManager || !_inGameClampManager->GetMinMax(&other, min, max)) {
            Engine::Log::Error("Character: \"ClampEnter\" contact '{}' is not in InGameClampManager.ClampList; "
                               "the limits stay",
                               object.Name());
            return;
        }
        SetClampData(min, max);
        Engine::Log::Debug("Clamp pasam");
    } else if (object.CompareTag("FinalBox")) {
        if (_inGameFinalManager) _inGameFinalManager->SetBox(other.GetTransform());
    } else if (object.CompareTag("FinalObstacle")) {
        if (_inGameFinalManager) StartRoutine(_inGameFinalManager->LastFinal());
        if (_cameraManager) _cameraManager->OpenFinalCameraForFourthEnding();
    } else if (object.CompareTag("SeparateRoad")) {
        // The component is looked up on the object that owns the touched collider.
        auto* road = object.GetComponent<SeparateRoad>();
        if (!road) {
            Engine::Log::Error("Character: \"SeparateRoad\" contact '{}' has no SeparateRoad component", object.Name());
            return;
        }
        const std::vector<Engine::Transform*>& waypoints = road->Calculate();
        // An empty path is ignored, so the character stays in its current phase.
        if (!waypoints.empty()) _inGameCharacterManager->SeparateRoad(waypoints);
    }
}

} // namespace Zalt::InGame
