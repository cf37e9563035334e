/*
 * Turns centre welds into diamonds in a bar and, at the end of a section, into a percentage total.
 * OpenWeldBar shows the bar and has CheckValues work out how many diamonds one weld is worth;
 * FillDiamond adds that share per weld and takes a diamond from the pool for each whole one.
 * MoveUIDiamond sends the listed diamonds off, and the last to finish calls Final, which adds to
 * the total, empties the list and hides the bar. Initialize must have run first, as it fetches the
 * services, the pool and the forward speed.
 */
#include "progression/weldbar/WeldBarManager.h"
#include "core/services/MainServices.h"
#include "engine/core/NumberCast.h"

#include "core/level/GameManager.h"
#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"
#include "gameplay/character/WeldDirection.h"
#include "gameplay/gates/InGameGateManager.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/weldbar/WeldBarDiamond.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Zalt::Core {

void WeldBarManager::Awake() {
    Service::Awake();
    // The callback captures this, so OnDestroy removes the section under the same owner pointer
    // before the service is gone.
    GetWorld().Dump().AddSection(
        "weldBar",
        [this] {
            return nlohmann::json{{"enabled", IsEnabled()},
                                  {"shown", _generalArea && _generalArea->ActiveSelf()},
                                  {"diamonds", _diamondList.size()},
                                  {"text", _weldRatioText ? _weldRatioText->text : std::string()},
                                  {"allPercent", AllPercent}};
        },
        this);
}

void WeldBarManager::OnDestroy() { GetWorld().Dump().RemoveSection("weldBar", this); }

Engine::Routine WeldBarManager::Initialize() {
    const MainServices& services = Services(*this);
    _poolManager = &services.Pools;
    _gameManager = &services.Game;
    if (_gameManager->WeldBarCamera) _weldBarCamera = &_gameManager->WeldBarCamera->GetGameObject();
    _upgradeManager = &services.Upgrades;
    _weldBarDiamondPool = _poolManager->GetPool<WeldBarDiamondPool>();
    _remoteConfigManager = &services.RemoteConfig;

    _capacity = cCapacity;
    // Room for 100 diamonds: FillDiamond checks the cap only before it adds, so one weld can take
    // the list past 50.
    _diamondList.reserve(static_cast<size_t>(_capacity) * 2);
    // Read once, so every later section is sized with this speed.
    _weldVelocity = _remoteConfigManager->GetWeldVerticalVelocity();
    if (_tempHand) _tempPositoin = _tempHand->Position();
    co_await _waitForEndOfFrame;
}

bool WeldBarManager::IsEnabled() const { return Services(*this).RemoteConfig.GetWeldBar(); }

void WeldBarManager::OpenWeldBar(const InGame::WeldDirection* dir) {
    if (!IsEnabled()) return;
    if (_weldRatioText) _weldRatioText->text.clear();
    if (_generalArea) _generalArea->SetActive(true);
    CheckValues(dir);
}

// The lengths do not rise steadily with the interval: 0.03 gives 27, 0.05 gives 23 and 0.06 gives
// 28. The order of the tests matters, as each one relies on the lower bands having returned
// already.
int WeldBarManager::BaseLength(float weldRate) {
    // Float bounds: a rate read as 0.04f must fall in the 0.04 band, 0.025f in the lowest.
    if (weldRate <= 0.025f) return 18;
    if (weldRate < 0.04f) return 27;
    if (weldRate < 0.06f) return 23;
    return 28;
}

void WeldBarManager::CheckValues(const InGame::WeldDirection* dir) {
    if (!IsEnabled()) return;
    int rate = 0;
    if (const InGame::LevelServices* level = _gameManager->Services()) rate = level->Gates.Rate;
    _weldRate = _upgradeManager->WeldRateValueInGame(rate);

    const int baseLength = BaseLength(_weldRate);
    const int length = dir ? baseLength * dir->Size : baseLength;
    // Length over speed is the time the section takes, and dividing by the seconds between welds
    // gives the number of welds. With a rate of 0.05, a Size of 2 and a speed of 4, the length is
    // 46, so 230 welds are expected and each is worth 50 / 230, about 0.22 of a diamond.
    _maxWeldNum = static_cast<float>(length) / _weldVelocity / _weldRate;
    _ratio = _capacity / _maxWeldNum;
    // A length of 0, for instance, gives 0 welds and an infinite ratio. With the ratio at 0,
    // FillDiamond adds nothing, instead of trying to create an endless number of diamonds.
    if (!std::isfinite(_ratio) || _ratio < 0.0f) {
        // A zero or negative speed, rate or Size from the remote configuration or the level.
        Engine::Log::Error("WeldBarManager: no diamonds for this section: length {} / \"WeldVerticalVelocity\" {} / "
                           "weld rate {} gives {} welds",
                           length, _weldVelocity, _weldRate, _maxWeldNum);
        _ratio = 0.0f;
    }
}

void WeldBarManager::FillDiamond() {
    if (!IsEnabled()) return;
    // At the cap the weld is dropped before it is counted, so the carried share does not grow
    // while the bar is full.
    if (static_cast<float>(_diamondList.size()) >= _capacity) return;
    // With a ratio of 0.4 the sum goes 0.4, 0.8, 1.2: the third weld makes one diamond and carries
    // 0.2 over. With a ratio of 2.5 the first weld makes two and carries 0.5.
    _numOfWeld += _ratio;
    if (_numOfWeld < 1.0f) return;

    const float whole = std::floor(_numOfWeld);
    _fraction = _numOfWeld - whole;
    _numOfWeld = whole;
    const int count = std::max(1, Engine::TruncToInt(_numOfWeld));
    if (!_createPos && !_createPosReported) {
        _createPosReported = true;
        Engine::Log::Error("WeldBarManager: _createPos is not set; diamonds appear at the origin");
    }
    const Engine::Vec3 createAt = _createPos ? _createPos->Position() : Engine::Vec3(0.0f);
    for (int i = 0; i < count; ++i) {
        WeldBarDiamond* diamond = _weldBarDiamondPool ? _weldBarDiamondPool->GetFromPool() : nullptr;
        if (!diamond) break;
        diamond->CreatePosition(createAt);
        AddList(diamond);
    }
    // Taken from the list rather than from the welds: 10 diamonds show 21.
    SetText(Engine::TruncToInt(static_cast<float>(_diamondList.size()) * cPercentPerDiamond));
    _numOfWeld = _fraction;
}

void WeldBarManager::SetText(int index) {
    if (!_weldRatioText) return;
    // From 46 diamonds on (96.6, cut to 96) the bar reads 100, so a section that falls slightly
    // short still shows as full.
    if (index >= cFullFigure) index = 100;
    char digits[16];
    auto* const end = std::to_chars(digits, digits + sizeof(digits), index).ptr;
    std::string& text = _weldRatioText->text;
    text.assign("% ");
    text.append(digits, end);
}

void WeldBarManager::MoveUIDiamond() {
    if (_diamondList.empty()) return;
    // New diamonds are appended, so the reversal gives the newest index 0 and the shortest delay.
    // The oldest gets n - 1 and is flagged as the last element.
    std::reverse(_diamondList.begin(), _diamondList.end());
    const int n = static_cast<int>(_diamondList.size());
    for (int i = 0; i < n; ++i) {
        WeldBarDiamond* diamond = _diamondList[static_cast<size_t>(i)];
        // Without _tempHand2 each diamond jumps on the spot and shrinks there.
        const Engine::Vec3 to = _tempHand2 ? _tempHand2->Position() : diamond->GetTransform().Position();
        // Every diamond is given the callback, but only the last element calls it, so Final runs
        // once for the whole pile.
        diamond->MoveUI(i, to, i == n - 1, [this] { Final(); });
        // The body turns kinematic and stops colliding, so gravity and the rest of the pile do not
        // disturb the tweened move.
        diamond->CloseGravity();
    }
}

void WeldBarManager::Final() {
    // Must come before ClearList, which empties the count. It uses the unrounded figure, not the
    // shown text, so 50 diamonds add 105 rather than 100.
    AllPercent += static_cast<float>(_diamondList.size()) * cPercentPerDiamond;
    ClearList();
    CloseWeldBar();
}

void WeldBarManager::CloseWeldBar() {
    if (_generalArea) _generalArea->SetActive(false);
}

void WeldBarManager::Restart() {
    // Goes back to the position Initialize stored, so that must have run before.
    if (_tempHand) _tempHand->SetPosition(_tempPositoin);
}

void WeldBarManager::AddList(WeldBarDiamond* diamond) {
    // A diamond the pool took back early (PoolManager::Clear) and handed out again is listed once.
    if (std::find(_diamondList.begin(), _diamondList.end(), diamond) != _diamondList.end()) return;
    _diamondList.push_back(diamond);
}

// Only forgets the pointers; the diamonds belong to the pool and go back to it by themselves.
void WeldBarManager::ClearList() { _diamondList.clear(); }

} // namespace Zalt::Core
