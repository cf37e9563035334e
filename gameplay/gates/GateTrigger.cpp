/*
 * Spends carried notes on stats. OnTriggerEnter takes the touching note off the stack and into the
 * pool, NearestStat picks the sub-gate by distance, and StatGate counts the note and has the
 * indicators redrawn before the pop, burst and haptic play. Levels and counters live in the gate
 * manager, not here. The named gate methods go straight to StatGate, so they count a note without
 * taking one from the stack.
 */
#include "gameplay/gates/GateTrigger.h"

#include "core/level/GameManager.h"
#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/feedback/InGameUIManager.h"
#include "gameplay/feedback/WorldBurst.h"
#include "gameplay/gates/SpriteScaler.h"
#include "gameplay/money/InGameCollectMoneyManager.h"
#include "gameplay/money/Money.h"
#include "gameplay/money/MoneyManager.h"
#include "liveops/sound/HapticManager.h"
#include "liveops/sound/SoundManager.h"

#include <glm/geometric.hpp>

namespace Zalt::InGame {

void GateTrigger::Awake() {
    for (int i = 0; i < cGateStatCount; ++i)
        if (SpriteScaler* indicator = GetSpriteScaler(static_cast<GateStat>(i))) indicator->Initialize();
}

// Fills the pointers lazily. The main services are taken once, while the level's services may
// still be null, so that part is tried again on later calls and its pointers are checked for null
// before use.
void GateTrigger::TakeReferences() {
    const Core::MainServices& services = Core::Services(*this);
    if (!_moneyManager) {
        _moneyManager = &services.Money;
        _moneyPool = services.Pools.GetPool<Core::InGameMoneyPool>();
        _hapticManager = &services.Haptics;
        _soundManager = &services.Sound;
    }
    if (!_inGameGateManager || !_inGameCollectMoney)
        if (const LevelServices* level = services.Game.Services()) {
            _inGameGateManager = &level->Gates;
            _inGameCollectMoney = &level->CollectMoney;
            _inGameUIManager = &level->UI;
        }
}

SpriteScaler* GateTrigger::GetSpriteScaler(GateStat stat) const {
    switch (stat) {
    case GateStat::Power:
        return _powerSpriteScaler;
    case GateStat::Rate:
        return _rateSpriteScaler;
    case GateStat::Income:
        return _incomeSpriteScaler;
    case GateStat::Size:
        return _sizeSpriteScaler;
    case GateStat::Accuracy:
        break;
    }
    return _accuracySpriteScaler;
}

float GateTrigger::GetDistance(const Engine::Vec3& first, const Engine::Vec3& second) {
    return glm::length(first - second);
}

// Linear search over the indicators' world positions, skipping unset ones. On false, stat keeps
// the value the caller gave it.
bool GateTrigger::NearestStat(const Engine::Vec3& position, GateStat& stat) {
    _max = cFarAway;
    bool found = false;
    for (int i = 0; i < cGateStatCount; ++i) {
        SpriteScaler* indicator = GetSpriteScaler(static_cast<GateStat>(i));
        if (!indicator) continue;
        const float distance = GetDistance(indicator->GetTransform().Position(), position);
        // Strictly nearer, so on a tie the earlier stat wins; the cFarAway start value also
        // rejects anything at that distance or beyond.
        if (distance < _max) {
            _max = distance;
            stat = static_cast<GateStat>(i);
            found = true;
        }
    }
    return found;
}

void GateTrigger::StatGate(GateStat stat) {
    TakeReferences();
    if (!_inGameGateManager) return;
    _inGameGateManager->SetInvest(stat);
    // An indicator counts and redraws by itself through Count; the other branch does the same two
    // steps for a stat without one. Only Power passes true, which lets a completed level open a
    // weld machine.
    if (SpriteScaler* indicator = GetSpriteScaler(stat))
        indicator->Count(stat, stat == GateStat::Power);
    else {
        _inGameGateManager->IncreaseCounter(stat, stat == GateStat::Power);
        _inGameGateManager->GatesWork(stat);
    }
}

void GateTrigger::PowerGate() { StatGate(GateStat::Power); }
void GateTrigger::RateGate() { StatGate(GateStat::Rate); }
void GateTrigger::IncomeGate() { StatGate(GateStat::Income); }
void GateTrigger::SizeGate() { StatGate(GateStat::Size); }
void GateTrigger::AccuracyGate() { StatGate(GateStat::Accuracy); }

void GateTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (!other.GetGameObject().CompareTag(Money::cStackTag)) return;
    TakeReferences();
    Money* money = _moneyManager->GetMoney(&other);
    if (!money) return;
    // Read before the note goes back to the pool, because the distance search and the burst still
    // need the place where it entered.
    const Engine::Vec3 position = money->GetPosition();
    money->SetTagWithoutStack();
    if (_moneyPool) _moneyPool->PutToPool(money);
    if (_inGameCollectMoney) _inGameCollectMoney->RemoveStack(money);
    if (_inGameUIManager) _inGameUIManager->HandMoneyIndicator(-1);
    _soundManager->PlayDepositAudio();

    GateStat stat = GateStat::Power;
    if (NearestStat(position, stat)) {
        // StatGate reports nothing back, so a gained level is found by comparing before and after.
        // At the last level the counter wraps but the level stays, so this remains false.
        const int levelBefore = _inGameGateManager ? _inGameGateManager->LevelOf(stat) : 0;
        StatGate(stat);
        const bool levelUp = _inGameGateManager && _inGameGateManager->LevelOf(stat) > levelBefore;
        if (SpriteScaler* indicator = GetSpriteScaler(stat)) indicator->Pop(stat, levelUp);
        if (WorldBurst* bursts = WorldBurst::Find(GetScene()))
            bursts->Play(position, levelUp ? cLevelUpBurstColor : cDepositBurstColor, levelUp ? 1.8f : 1.0f);
    }

    // Checked after RemoveStack and outside the stat branch, so the last note retracts the gate
    // even if no sub-gate was near enough.
    if (_inGameCollectMoney && _inGameCollectMoney->Count() == 0) {
        Engine::TweenManager& tweens = GetWorld().Tweens();
        // Both moves are relative: up 0.5, then down 8 from there, which leaves the gate 7.5 below
        // its start. The sink begins in OnComplete so the two moves don't run together.
        tweens.Move(GetTransform(), Engine::Vec3(0.0f, cRise, 0.0f), cRiseTime).SetRelative().OnComplete([this] {
            GetWorld().Tweens().Move(GetTransform(), Engine::Vec3(0.0f, -cSink, 0.0f), cSinkTime).SetRelative();
        });
    }
    _hapticManager->CallHaptic(Core::HapticTypes::MediumImpact);
}

} // namespace Zalt::InGame
