/*
 * Holds the carried notes in the order they joined and moves them as a chain. Once the level is
 * ready, every frame each note eases toward a point ahead of its predecessor, the first one toward
 * a point ahead of the anchor. The same list drives the pulse wave and the stack value.
 */
#include "gameplay/money/InGameCollectMoneyManager.h"

#include "core/level/GameManager.h"
#include "core/level/InGameReadyToPlayManager.h"
#include "core/level/Level.h"
#include "engine/World.h"
#include "engine/scene/Transform.h"
#include "gameplay/character/Character.h"
#include "gameplay/money/Money.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Zalt::InGame {

void InGameCollectMoneyManager::OnAwake() {
    GetWorld().Dump().AddSection(
        "money",
        [this] {
            return nlohmann::json{{"stackCount", Count()}, {"stackValue", StackValue()}};
        },
        this);
}

// The section's callback captures this object, so it has to go when the object does.
void InGameCollectMoneyManager::OnDestroy() { GetWorld().Dump().RemoveSection("money", this); }

Engine::Routine InGameCollectMoneyManager::Initialize() {
    _moneyList.clear();
    _moneyList.reserve(64);
    // The spacing is read here once; a later change of _distRange has no effect until Initialize
    // runs again.
    _distOffset = Engine::Vec3(0.0f, 0.0f, _distRange);
    _readyToPlay = &LevelInPlay().ReadyToPlay;
    if (!_stackAnchor)
        if (Level* level = GetGameObject().GetComponentInParent<Level>())
            if (Character* character = level->GetGameObject().GetComponentInChildren<Character>())
                _stackAnchor = character->_stackPosition;
    co_await _waitForEndFrame;
}

void InGameCollectMoneyManager::Add(Money* money) {
    if (money) _moneyList.push_back(money);
}

void InGameCollectMoneyManager::RemoveStack(Money* money) {
    if (const auto found = std::find(_moneyList.begin(), _moneyList.end(), money); found != _moneyList.end())
        _moneyList.erase(found);
}

int InGameCollectMoneyManager::IndexOf(const Money* money) const {
    const auto found = std::find(_moneyList.begin(), _moneyList.end(), money);
    return found == _moneyList.end() ? -1 : static_cast<int>(found - _moneyList.begin());
}

void InGameCollectMoneyManager::Update() {
    if (_readyToPlay && _readyToPlay->IsReady) MoneyMovement();
}

Engine::Vec3 InGameCollectMoneyManager::GetStackPosition(const Engine::Vec3& pos, float y) const {
    return Engine::Vec3(pos.x + _distOffset.x, y, pos.z + _distOffset.z);
}

void InGameCollectMoneyManager::MoneyMovement() {
    if (_moneyList.empty() || !_stackAnchor) return;
    const float y0 = _moneyList[0]->GetPosition().y;
    // At the default 0.5, a 0.02 s frame gives 0.01: each note covers 1% of its remaining gap.
    const float f = _distLerpValue * GetWorld().GetClock().DeltaTime();
    Engine::Vec3 anchor = _stackAnchor->Position();
    for (Money* money : _moneyList) {
        money->Movement(GetStackPosition(anchor, y0), f);
        // Read after the move, so the next note aims at where this one now is, not where it was
        // last frame.
        anchor = money->GetPosition();
    }
}

Engine::Routine InGameCollectMoneyManager::WaveMoneyStackCor() {
    for (int i = Count() - 1; i >= 0; --i) {
        // The stack can shrink during the wait. If it falls from 5 notes to 2 after index 4
        // pulsed, 3 and 2 are skipped without a wait and 1 is next.
        if (i >= Count()) continue;
        _moneyList[static_cast<size_t>(i)]->PlayMoneyAnimation();
        co_await _waveWait;
    }
}

} // namespace Zalt::InGame
