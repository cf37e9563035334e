/*
 * Runs the end section of a level, from choosing its scenery to declaring the win. Initialize has
 * to finish first: until then _variant is -1 and _finalPoint null, and welds do nothing. A weld
 * enters at FinalUpdate and, in variants 0 to 3, goes on to NoSwipe, which picks one of three
 * pay-out methods. These share _earnGem, the balance running down, and _currentGem, the amount
 * first captured, and each finishes by starting LastFinal.
 */
#include "progression/final/InGameFinalManager.h"
#include "core/services/MainServices.h"
#include "engine/core/NumberCast.h"

#include "core/level/GameManager.h"
#include "core/save/DataManager.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/camera/InGameCameraManagers.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/feedback/InGameUIManager.h"
#include "gameplay/road/Clamp.h"
#include "liveops/analytics/AnalyticManager.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "liveops/sound/HapticManager.h"
#include "progression/final/ClampControllerForFinal.h"
#include "progression/final/FirstFinal.h"
#include "progression/final/FourthFinal.h"
#include "progression/final/SecondFinal.h"
#include "progression/flag/FinalFlagManager.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/weldbar/WeldBarManager.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Zalt::InGame {

namespace {
void Show(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
} // namespace

const char* InGameFinalManager::RegimeName(Regime regime) {
    switch (regime) {
    case Regime::Trickle:
        return "trickle";
    case Regime::FixedStop:
        return "fixedStop";
    case Regime::CountDown:
        return "countDown";
    }
    return "?";
}

// The section can be read before Initialize has set the managers, so the pointers are tested
// first. The owner passed last is what OnDestroy removes it by.
void InGameFinalManager::OnAwake() {
    GetWorld().Dump().AddSection(
        "final",
        [this] {
            const bool stopped = _inGameCharacterManager && _inGameCharacterManager->CharacterStateEnum ==
                                                                InGameCharacterManager::CharacterState::FinishFinal;
            return nlohmann::json{{"variant", _variant},
                                  {"earnGem", _earnGem},
                                  {"currentGem", _currentGem},
                                  {"regime", _remoConfigManager ? RegimeName(CurrentRegime()) : "?"},
                                  {"boxTriggered", _boxTriggered},
                                  {"savedBox", _dataManager ? GetBox() : 0},
                                  {"credited", _credited},
                                  {"characterStopped", stopped},
                                  {"lastFinalStarted", _lastFinalStarted}};
        },
        this);
}

void InGameFinalManager::OnDestroy() { GetWorld().Dump().RemoveSection("final", this); }

Engine::Routine InGameFinalManager::Initialize() {
    co_await _waitForEndFrame;
    const Core::MainServices& services = Core::Services(*this);
    _upgradeManager = &services.Upgrades;
    _finalFlagManager = &services.FinalFlag;
    _weldBarManager = &services.WeldBar;
    _hapticManager = &services.Haptics;
    _analyticManager = &services.Analytics;
    _remoConfigManager = &services.RemoteConfig;
    _inGameUIManager = &LevelInPlay().UI;
    _inGameCharacterManager = &LevelInPlay().Character;
    _inGameCameraManager = &LevelInPlay().Cameras;
    SetUpVariant();
    ReadyToPlay();
}

void InGameFinalManager::SetUpVariant() {
    _variant = _remoConfigManager->GetLevelEnd();
    // Both tables are indexed by variant, so their order matters. Variant 3 has its own scenery
    // but ends at the second final point.
    Engine::GameObject* ends[] = {_zeroLevelEnd, _firstLevelEnd, _secondLevelEnd, _thirdLevelEnd, _fourthLevelEnd};
    Engine::Transform* points[] = {_zeroFinalPoint, _firstFinalPoint, _secondfinalPoint, _secondfinalPoint,
                                   _fourthfinalPoint};
    // An unknown variant leaves _finalPoint null and the scenery as it was; FinalUpdate then falls
    // to its default case.
    if (_variant < 0 || _variant > 4) {
        Engine::Log::Error("InGameFinalManager: \"LevelEnding\" LvlEnding = {} is not a final variant (0 to 4); "
                           "final welds do nothing",
                           _variant);
        return;
    }
    _finalPoint = points[_variant];
    for (int i = 0; i < 5; ++i)
        Show(ends[i], i == _variant);
    Show(BoxGeneral, _variant != 4);
    Show(BoxFourthEnd, _variant == 4);
}

void InGameFinalManager::ReadyToPlay() {
    // The saved number serves as a count: with 3 saved, entries 0 to 2 of each list are switched
    // off. It is capped at the list's size, so 7 saved with 5 boxes hides 5. Both groups are
    // treated, whichever one the variant shows.
    const int used = GetBox();
    for (const std::vector<Engine::Transform*>* list : {&_chestList, &_chestListFourthEnd}) {
        const int count = std::min(used, static_cast<int>(list->size()));
        for (int i = 0; i < count; ++i)
            if ((*list)[i]) (*list)[i]->GetGameObject().SetActive(false);
    }
}

int InGameFinalManager::GetBox() const { return _dataManager->GetValue<int>(ChestBox); }

// Makes the same choice as NoSwipe without paying, so the two must change together.
InGameFinalManager::Regime InGameFinalManager::CurrentRegime() const {
    if (!_remoConfigManager->GetEnableFinalFake()) return Regime::Trickle;
    int percent = 0;
    int min = 0;
    int max = 0;
    return _remoConfigManager->GetFakeData(percent, min, max) ? Regime::FixedStop : Regime::CountDown;
}

// PlayAnim and SetAnimator run before the pay-out, so the weld that ends the run can still freeze
// the scenery through StopAnim afterwards. Variants 2 and 3 share one component type and one
// levelEnd value. Variant 4 only triggers its piece and pays nothing here.
void InGameFinalManager::FinalUpdate(Engine::Transform& characterTransform, float earnGem,
                                     const Engine::RaycastHit& hit) {
    Engine::GameObject* surface = hit.collider ? &hit.collider->GetGameObject() : nullptr;
    switch (_variant) {
    case 0:
        NoSwipe(characterTransform, earnGem, hit, 0, nullptr, nullptr);
        break;
    case 1:
        if (auto* first = surface ? surface->GetComponent<FirstFinal>() : nullptr) {
            first->PlayAnim();
            NoSwipe(characterTransform, earnGem, hit, 1, first, nullptr);
        }
        break;
    case 2:
    case 3:
        if (auto* second = surface ? surface->GetComponent<SecondFinal>() : nullptr) {
            second->SetAnimator();
            NoSwipe(characterTransform, earnGem, hit, 2, nullptr, second);
        }
        break;
    case 4:
        if (auto* fourth = surface ? surface->GetComponent<FourthFinal>() : nullptr) fourth->Trigger();
        break;
    default:
        break;
    }
}

void InGameFinalManager::NoSwipe(Engine::Transform& characterTransform, float earnGem, const Engine::RaycastHit&,
                                 int levelEnd, FirstFinal* f, SecondFinal* sf) {
    if (!_finalPoint) return; // a variant without its final point: nothing to measure against
    if (!_remoConfigManager->GetEnableFinalFake()) {
        OldVersion(characterTransform, earnGem);
        return;
    }
    int percent = 0;
    int min = 0;
    int max = 0;
    if (_remoConfigManager->GetFakeData(percent, min, max))
        FixedStop(characterTransform, earnGem, levelEnd, f, sf, percent, min, max);
    else
        OldVersionWithoutMoney(characterTransform, earnGem);
}

void InGameFinalManager::SetEarGem(float earnGem) { Capture(earnGem); }

void InGameFinalManager::Capture(float earnGem) {
    // A balance of zero means nothing is captured yet, so later welds keep the first amount while
    // it runs down.
    if (_earnGem != 0.0f) return;
    _earnGem = earnGem;
    _currentGem = earnGem;
}

// The farther the character is from the final point, the faster the gems drain: 92 m gives 65,
// while exactly 90 m falls into the next band and gives 50. At 25 m or less nearStep is set, and
// the step is 5 on level 1 and 1 on other levels.
float InGameFinalManager::DistanceStep(const Engine::Transform& characterTransform, bool& nearStep) const {
    const float d = glm::distance(characterTransform.Position(), _finalPoint->Position());
    nearStep = false;
    if (d > 95.0f) return 75.0f;
    if (d > 90.0f) return 65.0f;
    if (d > 85.0f) return 50.0f;
    if (d > 45.0f) return 25.0f;
    if (d > 25.0f) return 10.0f;
    nearStep = true;
    return _dataManager->GetLevel() == 1 ? 5.0f : 1.0f;
}

// Pays while it drains. With 120 gems, a weld at 96 m pays 75 and leaves 45; the next at 92 m
// would take 65, so it pays the remaining 45, zeroes the balance and begins the level end.
void InGameFinalManager::OldVersion(Engine::Transform& characterTransform, float earnGem) {
    Capture(earnGem);
    bool nearStep = false;
    const float step = DistanceStep(characterTransform, nearStep);
    if (nearStep || _earnGem - step > 0.0f) {
        _earnGem -= step;
        SetMoney(Engine::TruncToInt(step));
    } else {
        SetMoney(Engine::TruncToInt(_earnGem));
        _earnGem = 0.0f;
    }
    if (_inGameUIManager) _inGameUIManager->DecreaseEarnGemkUI(_earnGem);
    if (_earnGem <= 0.0f) BeginLastFinal();
}

// Drains by the same steps but pays nothing until the balance is used up. With 100 gems and welds
// between 45 and 85 m, three steps of 25 leave 25, and the fourth calls Stop, which pays the full
// 100.
void InGameFinalManager::OldVersionWithoutMoney(Engine::Transform& characterTransform, float earnGem) {
    Capture(earnGem);
    bool nearStep = false;
    const float step = DistanceStep(characterTransform, nearStep);
    if (nearStep) {
        _earnGem -= step;
        if (_earnGem <= 0.0f) Stop();
    } else if (_earnGem - step <= 0.0f) {
        _earnGem = 0.0f;
        Stop();
    } else {
        _earnGem -= step;
    }
}

void InGameFinalManager::FixedStop(Engine::Transform& characterTransform, float earnGem, int levelEnd, FirstFinal* f,
                                   SecondFinal* sf, int percent, int min, int max) {
    // Taken from the weld bar once, at the first weld, so the stopping line does not move while
    // the character goes on.
    if (_fakeFinal) {
        _fakeFinal = false;
        _allPercent = _weldBarManager->AllPercent / 2.0f;
    }
    const int steps = _allPercent >= static_cast<float>(percent) ? max : min;
    // The first step lies at the offset itself, hence steps - 1. With the final point at z 100 and
    // 3 steps, the line is 100 + 11.257 + 2 * 4.27 = 119.797; welds up to that z pay nothing.
    const float stopZ = _finalPoint->Position().z + cFakeStopOffset + static_cast<float>(steps - 1) * cFakeStepLength;
    if (characterTransform.Position().z <= stopZ) return;
    // Stop pays _currentGem, so the amount has to be captured before it.
    Capture(earnGem);
    Stop();
    if (levelEnd == 2 && sf) sf->StopAnim();
    if (levelEnd == 1 && f) f->StopAnim();
}

void InGameFinalManager::Stop() {
    if (_lastFinalStarted) return;
    if (_inGameUIManager) _inGameUIManager->DecreaseEarnGemkUI(_earnGem);
    // Credited before the level end begins, so that Check in LastFinal runs with the new money in
    // place.
    SetMoney(Engine::TruncToInt(_currentGem));
    BeginLastFinal();
}

void InGameFinalManager::SetMoney(int value) {
    _credited += value;
    _upgradeManager->AddMoney(value);
    _upgradeManager->UpdateText();
}

void InGameFinalManager::BeginLastFinal() { StartRoutine(LastFinal()); }

Engine::Routine InGameFinalManager::LastFinal() {
    // The character may start it too (variant 4's obstacle): the level ends once.
    if (_lastFinalStarted) co_return;
    // Set before the wait, so a second start made during the 2 s finds it and returns.
    _lastFinalStarted = true;
    _inGameCharacterManager->FinishFinal();
    _inGameCameraManager->FinalCamera();
    _upgradeManager->Check();
    // Measured before the wait, so the distance is ready by the time LevelCompleted reports.
    _finalFlagManager->Calculater();
    co_await _waitLastFinal;
    _gameManager->Win(true, 0);
    _analyticManager->LevelCompleted();
}

void InGameFinalManager::SetBox(Engine::Transform& boxTransform) {
    _hapticManager->CallHaptic(Core::HapticTypes::HeavyImpact);
    GetWorld().Tweens().Move(boxTransform, boxTransform.Position() + cBoxRise * boxTransform.Up(), cBoxRiseSeconds);
    const std::string& name = boxTransform.GetGameObject().Name();
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name must parse: "12" is saved as 12, while "12a" stops at the letter and "Box3"
    // fails at once. On failure the earlier saved number stays, yet the box still counts as
    // triggered.
    if (error != std::errc() || end != name.data() + name.size()) {
        Engine::Log::Error("InGameFinalManager: final box '{}' is not named by its number; \"{}\" is not saved", name,
                           ChestBox);
    } else {
        _dataManager->SetValue<int>(ChestBox, number);
    }
    _boxTriggered = true;
}

void InGameFinalManager::ChangeClampForFinal(float min, float max) {
    if (!ClampControllerForFinal) return;
    for (Clamp* clamp : ClampControllerForFinal->StandardClampList) {
        if (!clamp) continue;
        clamp->Min = min;
        clamp->Max = max;
    }
}

// Needs Initialize to have run, since _finalFlagManager is null until then.
void InGameFinalManager::ChangeFinalPosition(const Engine::Transform* finalPosition) {
    if (!FinalStartPosition || !finalPosition) return;
    FinalStartPosition->SetPosition(finalPosition->Position());
    // The best-distance flag was planted at level start beyond the old final point: plant it again
    // beyond the final the fork leads to.
    _finalFlagManager->FlagInitialize();
}

} // namespace Zalt::InGame
