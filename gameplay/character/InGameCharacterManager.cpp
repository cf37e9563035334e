/*
 * Runs the level's character as a state machine: each Update hands the steering and remote speeds
 * to Character according to CharacterStateEnum, while OpenMoney, OpenWeld, SeparateRoad,
 * StartFinal and FinishFinal switch the state along with hands, particles and animation.
 * Initialize has to come first, since it fetches the services and brings the machine lists to one
 * length. Nothing moves until StartCharacter sets _startCharacter. OpenWeldMachine leaves the
 * chosen index in _tempPower and its particle in _tempParticle; SetAnim and OpenWeld read them
 * later.
 */
#include "gameplay/character/InGameCharacterManager.h"

#include "core/level/GameManager.h"
#include "core/level/InGameReadyToPlayManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/camera/InGameCameraManagers.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/CharacterAnimator.h"
#include "gameplay/character/CharacterSetup.h"
#include "gameplay/character/WeldDirection.h"
#include "gameplay/feedback/InGameShowTextManager.h"
#include "gameplay/feedback/InGameUIManager.h"
#include "gameplay/gates/InGameGateManager.h"
#include "gameplay/touch/InGameTouchManager.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "liveops/shop/ShopManager.h"
#include "liveops/sound/SoundManager.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "progression/weldbar/WeldBarManager.h"
#include "ui/framework/UIManager.h"

#include <nlohmann/json.hpp>

namespace Zalt::InGame {

namespace {
constexpr int cFourthEnding = 4;                   // LvlEnding value of the steerable final
// Character::Weld multiplies the Rate interval by this: an interval of 0.5 s becomes 0.05 s.
constexpr float cFinalWeldFactor = 0.1f;           // the final welds ten times as often
// Exactly 1 would make Character::Weld treat the final as a weld section and judge it by the
// surface tag.
constexpr float cFourthEndingWeldFactor = 1.0001f; // keeps the interval, still a final weld
} // namespace

// These names go into the state dump. A value outside the enum falls through the switch and gives
// "?".
const char* InGameCharacterManager::StateName(CharacterState state) {
    switch (state) {
    case CharacterState::Empty:
        return "Empty";
    case CharacterState::Idle:
        return "Idle";
    case CharacterState::Weld:
        return "Weld";
    case CharacterState::Shoot:
        return "Shoot";
    case CharacterState::FinishFinal:
        return "FinishFinal";
    case CharacterState::Final:
        return "Final";
    case CharacterState::WeldVertical:
        return "WeldVertical";
    case CharacterState::SeparateRoad:
        return "SeparateRoad";
    }
    return "?";
}

// The section's callback captures this, so OnDestroy removes the section under the same key before
// the object goes away.
void InGameCharacterManager::OnAwake() {
    GetWorld().Dump().AddSection(
        "character",
        [this] {
            const Engine::Vec3 position = GetPosition();
            return nlohmann::json{{"state", StateName(CharacterStateEnum)},
                                  {"started", _startCharacter},
                                  {"position", {position.x, position.y, position.z}},
                                  {"steering", _horizontal},
                                  {"weldMachine", _tempPower}};
        },
        this);
}

void InGameCharacterManager::OnDestroy() { GetWorld().Dump().RemoveSection("character", this); }

// Order matters: the setup's parts are adopted before the lists are resized, and the lists are
// resized before OpenWeldMachine indexes them by model number. The state is set to Idle first
// because OpenWeldMachine passes it to the animator.
Engine::Routine InGameCharacterManager::Initialize() {
    const Core::MainServices& services = Core::Services(*this);
    _upgradeManager = &services.Upgrades;
    _uiManager = &services.UI;
    _remoteConfigManager = &services.RemoteConfig;
    _soundManager = &services.Sound;
    _cameraManager = &LevelInPlay().Cameras;
    _readyToPlay = &LevelInPlay().ReadyToPlay;
    _inGameTouchManager = &LevelInPlay().Touch;
    _gateManager = &LevelInPlay().Gates;
    _inGameShowTextManager = &LevelInPlay().ShowText;
    _inGameUIManager = &LevelInPlay().UI;
    _weldBarManager = &services.WeldBar;
    _shopManager = &services.Shop;

    if (!_character) _character = GetTransform().Root().GetGameObject().GetComponentInChildren<Character>(true);
    if (_character)
        if (auto* setup = _character->GetGameObject().GetComponentInChildren<CharacterSetup>(true)) AdoptSetup(*setup);
    // The start-up carries on without a character: Update returns early and the other uses check
    // the pointer.
    if (!_character) Engine::Log::Error("InGameCharacterManager: the level has no Character");
    // The four lists are indexed alike: pad the others to the length of the model list.
    const size_t count = _weldMachineList.size();
    // A longer list is cut as well. With 12 models and 9 animal machines, three null entries are
    // added, which EnableOrDisableWeldMachine skips.
    _weldMachineListParticle.resize(count, nullptr);
    _animalWeldMachineList.resize(count, nullptr);
    _animalWeldMachineListParticle.resize(count, nullptr);
    if (_characterAnimator) _characterAnimator->_character = this;

    CharacterStateEnum = CharacterState::Idle;
    // The 0 is ignored, as the first argument makes the current power decide; -1 lets the shown
    // model follow that power.
    OpenWeldMachine(false, 0, -1);
    // OpenWeldMachine switches off just the particle of the skin each index wears, so this catches
    // the Standard particles of indices that wear the Animal skin.
    for (Engine::GameObject* particle : _weldMachineListParticle)
        EnableOrDisableWeldMachine(particle, false);
    co_await _waitForEndFrame;
}

// Values already set on the manager win, field by field. Lists count as unset only while empty, so
// this must run before Initialize pads them: a list full of nulls would no longer take the setup's
// entries.
void InGameCharacterManager::AdoptSetup(const CharacterSetup& setup) {
    if (_weldMachineList.empty()) _weldMachineList = setup._weldMachineList;
    if (_weldMachineListParticle.empty()) _weldMachineListParticle = setup._weldMachineListParticle;
    if (_animalWeldMachineList.empty()) _animalWeldMachineList = setup._animalWeldMachineList;
    if (_animalWeldMachineListParticle.empty()) _animalWeldMachineListParticle = setup._animalWeldMachineListParticle;
    if (!_weldLightParticle) _weldLightParticle = setup._weldLightParticle;
    if (!_characterAnimator) _characterAnimator = setup._characterAnimator;
    if (!_weld_MoneyHand) _weld_MoneyHand = setup._weld_MoneyHand;
    if (!_weld_WeldHand) _weld_WeldHand = setup._weld_WeldHand;
    if (!_money_MoneyHand) _money_MoneyHand = setup._money_MoneyHand;
    if (!_money_WeldHand) _money_WeldHand = setup._money_WeldHand;
    if (!_money_MoneyHandWithMoney) _money_MoneyHandWithMoney = setup._money_MoneyHandWithMoney;
    if (!_moneyAnimator) _moneyAnimator = setup._moneyAnimator;
}

void InGameCharacterManager::Update() {
    if (!_readyToPlay || !_readyToPlay->IsReady || !_startCharacter || !_character) return;
    switch (CharacterStateEnum) {
    case CharacterState::Idle:
        _character->MoneyMovement(_horizontal, _remoteConfigManager->GetGunUpHorizontalVelocity(),
                                  _remoteConfigManager->GetGunUpVerticalVelocity());
        // CollectMoney returns true for an empty stack, so WithMoney moves the hand to the
        // empty-handed pose and WithoutMoney to the carrying one.
        if (_character->CollectMoney()) {
            WithMoney();
        } else {
            if (_moneyAnimator) _moneyAnimator->SetInteger(cMoneyHandParameter, cMoneyHandCarry);
            WithoutMoney();
        }
        break;
    case CharacterState::Weld:
        // The weld ray is cast from the position before this frame's move.
        _character->WeldMovement(_horizontal, _remoteConfigManager->GetWeldHorizontalVelocity(),
                                 _remoteConfigManager->GetWeldVerticalVelocity(), true);
        // Must follow WeldMovement, which casts this frame's ray; called earlier, it would work
        // with the previous frame's hit.
        _character->Weld(1.0f);
        if (_inGameShowTextManager) _inGameShowTextManager->ShowTextCounter();
        break;
    case CharacterState::WeldVertical:
        _character->WeldMovement(_horizontal, _remoteConfigManager->GetWeldHorizontalVelocity(),
                                 _remoteConfigManager->GetWeldVerticalVelocity(), false);
        _character->Weld(1.0f);
        if (_inGameShowTextManager) _inGameShowTextManager->ShowTextCounter();
        break;
    case CharacterState::Final: {
        // GeneralMovementHorizontal takes a ready height and casts nothing itself, so this call
        // supplies both the height and the hit that Weld uses below.
        const float y = _character->WeldYAxis();
        const float weldSpeed = _remoteConfigManager->GetWeldVerticalVelocity();
        // The fourth ending keeps the steering and moves at three times the weld speed; the others
        // steer with 0 and move at five times. A weld speed of 2 gives 6 here and 10 there.
        if (_remoteConfigManager->GetLevelEnd() == cFourthEnding) {
            _character->GeneralMovementHorizontal(_horizontal, _remoteConfigManager->GetWeldHorizontalVelocity(),
                                                  3.0f * weldSpeed, _character->_horizontalWeldClampMax,
                                                  _character->_horizontalWeldClampMin, y);
            _character->Weld(cFourthEndingWeldFactor);
        } else {
            _character->GeneralMovementHorizontal(0.0f, 1.0f, 5.0f * weldSpeed, _character->_horizontalWeldClampMax,
                                                  _character->_horizontalWeldClampMin, y);
            _character->Weld(cFinalWeldFactor);
        }
        if (_inGameShowTextManager) _inGameShowTextManager->ShowTextCounter();
        break;
    }
    case CharacterState::SeparateRoad:
        _character->SeparateMovement(_currentSeparateRate);
        break;
    // No movement and no welding in these states: the character stays where it is.
    case CharacterState::Empty:
    case CharacterState::Shoot:
    case CharacterState::FinishFinal:
        break;
    }
}

// Later calls do nothing. OpenMoney runs before the flag is set, so the first Update that passes
// its checks already finds the Idle state and the money pose requested.
void InGameCharacterManager::StartCharacter() {
    if (_startCharacter) return;
    _uiManager->ClosePanel<Core::UpgradeUIPanelForBegining>();
    OpenMoney();
    _startCharacter = true;
    if (_inGameTouchManager) _inGameTouchManager->SetIsFirstClick(true);
}

// Clears both skins' lists, because _tempParticle remembers just the latest choice.
void InGameCharacterManager::HideWeldParticles() {
    for (Engine::GameObject* particle : _weldMachineListParticle)
        EnableOrDisableWeldMachine(particle, false);
    for (Engine::GameObject* particle : _animalWeldMachineListParticle)
        EnableOrDisableWeldMachine(particle, false);
}

// The state has to change before SetAnim, which hands it to the animator to choose between idle
// and work values.
void InGameCharacterManager::OpenMoney() {
    if (_moneyAnimator) _moneyAnimator->SetInteger(cMoneyHandParameter, cMoneyHandForward);
    HideWeldParticles();
    EnableOrDisableWeldMachine(_weldLightParticle, false);
    CharacterStateEnum = CharacterState::Idle;
    if (_cameraManager) _cameraManager->OpenShootCamera();
    if (_character) _character->SetPositionForTransitation(_money_WeldHand, _money_MoneyHand);
    _weldBarManager->MoveUIDiamond();
    SetAnim();
}

// A null collider means the final. A gate's WeldDirection decides the state; a gate without one is
// logged and welded horizontally.
void InGameCharacterManager::OpenWeld(Engine::Collider* col) {
    const WeldDirection* direction = col ? col->GetGameObject().GetComponent<WeldDirection>() : nullptr;
    if (!col) {
        CharacterStateEnum = CharacterState::Weld;
        if (_remoteConfigManager->GetLevelEnd() == cFourthEnding && _cameraManager)
            _cameraManager->OpenWeldCameraForFourthEnding();
    } else if (direction) {
        CharacterStateEnum = direction->CharacterStateEnum;
    } else {
        Engine::Log::Error("WeldGate '{}' has no WeldDirection; welding horizontally", col->GetGameObject().Name());
        CharacterStateEnum = CharacterState::Weld;
    }
    if (_cameraManager) _cameraManager->OpenWeldCamera();
    if (_character) _character->SetPositionForTransitation(_weld_WeldHand, _weld_MoneyHand);
    if (_inGameUIManager) _inGameUIManager->ChangeWeldCanvasPos();
    SetAnim();
    // direction is null both for the final and for a gate without the component.
    _weldBarManager->OpenWeldBar(direction);
    // The particle belongs to the machine last chosen by OpenWeldMachine, so a change of machine
    // must go through that method to show the right one.
    EnableOrDisableWeldMachine(_tempParticle, true);
    EnableOrDisableWeldMachine(_weldLightParticle, true);
}

// Call it after _tempPower and the state are up to date. Index 3 in the Standard skin gives 3 when
// idle and 103 when welding; in the Animal skin, 203 and 2003.
void InGameCharacterManager::SetAnim() {
    if (_characterAnimator) _characterAnimator->PlayAnim(_tempPower, CharacterStateEnum);
}

// Empty comes back only for an index outside the model list, so callers can use it as their bounds
// check before indexing.
WeldSkinType InGameCharacterManager::GetWelderSkinType(int index) const {
    if (index < 0 || index >= static_cast<int>(_weldMachineList.size())) return WeldSkinType::Empty;
    // The shop's welder list is shorter than the model list: a model it does not cover wears the
    // Standard skin rather than vanishing from the weld hand.
    const WeldSkinType skin = Core::Services(*this).Shop.GetWelderSkinType(index);
    return skin == WeldSkinType::Empty ? WeldSkinType::Standard : skin;
}

// Switches off the machine and particle of every index in its current skin, then shows one. With
// overrideIngame false, gunIndex is replaced by the current power. The new particle is only
// remembered here; OpenWeld turns it on.
void InGameCharacterManager::OpenWeldMachine(bool overrideIngame, int gunIndex, int rareIndex) {
    if (!_upgradeManager) _upgradeManager = &Core::Services(*this).Upgrades; // before this service's start-up
    if (!overrideIngame) gunIndex = _upgradeManager->GetPower();
    _tempPower = gunIndex;
    for (int i = 0; i < static_cast<int>(_weldMachineList.size()); ++i) {
        switch (GetWelderSkinType(i)) {
        case WeldSkinType::Standard:
            EnableOrDisableWeldMachine(_weldMachineList[i], false);
            EnableOrDisableWeldMachine(_weldMachineListParticle[i], false);
            break;
        case WeldSkinType::Animal:
            EnableOrDisableWeldMachine(_animalWeldMachineList[i], false);
            EnableOrDisableWeldMachine(_animalWeldMachineListParticle[i], false);
            break;
        default:
            break;
        }
    }
    const int powerLength = _upgradeManager->PowerLength();
    // Powers past the last level use the last one: with a length of 10, power 12 becomes 9. A
    // length of 0 skips the clamp, which would otherwise yield -1.
    if (powerLength > 0 && gunIndex >= powerLength) {
        gunIndex = powerLength - 1;
        _tempPower = gunIndex;
    }
    // Any other rareIndex picks the model, particle and animation shown now, while _tempPower
    // keeps gunIndex.
    if (rareIndex == -1) rareIndex = gunIndex;
    switch (GetWelderSkinType(rareIndex)) {
    case WeldSkinType::Standard:
        EnableOrDisableWeldMachine(_weldMachineList[rareIndex], true);
        _tempParticle = _weldMachineListParticle[rareIndex];
        break;
    case WeldSkinType::Animal:
        EnableOrDisableWeldMachine(_animalWeldMachineList[rareIndex], true);
        _tempParticle = _animalWeldMachineListParticle[rareIndex];
        break;
    // An index outside the list shows no machine and leaves _tempParticle as it was.
    default:
        break;
    }
    if (_characterAnimator) _characterAnimator->PlayAnim(rareIndex, CharacterStateEnum);
}

// Null is accepted, since padded list entries and unassigned parts reach this call.
void InGameCharacterManager::EnableOrDisableWeldMachine(Engine::GameObject* gm, bool t) {
    if (gm) gm->SetActive(t);
}

// The waypoints are raw pointers, so their transforms must outlive this state; Update passes them
// to SeparateMovement each frame.
void InGameCharacterManager::SeparateRoad(const std::vector<Engine::Transform*>& paths) {
    CharacterStateEnum = CharacterState::SeparateRoad;
    _currentSeparateRate = paths;
}

// OpenWeld sets Weld and plays the work animation, so Final must be assigned afterwards: set
// earlier it would be overwritten, and the animator ignores Final, so the work value stays.
void InGameCharacterManager::StartFinal() {
    OpenWeld(nullptr);
    CharacterStateEnum = CharacterState::Final;
}

// Update has no action for this state, which ends both the movement and the welding.
void InGameCharacterManager::FinishFinal() {
    CharacterStateEnum = CharacterState::FinishFinal;
    _soundManager->PlaySound(Core::Sounds::Finish, 1.0f);
}

// Idle calls this every frame the stack is empty; _forwardHand lets the tween start once per
// change instead of restarting each frame.
void InGameCharacterManager::WithMoney() {
    if (!_forwardHand) return;
    if (_character) _character->SetPositionForTransitation(_money_WeldHand, _money_MoneyHand);
    _forwardHand = false;
}

// Counterpart of WithMoney: starts the tween to the carrying pose once and sets the flag that lets
// WithMoney act again.
void InGameCharacterManager::WithoutMoney() {
    if (_forwardHand) return;
    if (_character) _character->SetPositionForTransitation(_money_WeldHand, _money_MoneyHandWithMoney);
    _forwardHand = true;
}

// Gives the origin when there is no character, so the state dump can still read a position.
Engine::Vec3 InGameCharacterManager::GetPosition() const {
    return _character ? _character->GetPosition() : Engine::Vec3(0.0f);
}

Engine::Quat InGameCharacterManager::GetRotation() const {
    return _character ? _character->GetTransform().Rotation() : Engine::Identity();
}

} // namespace Zalt::InGame
