/*
 * Carries out one upgrade step for the panels: it raises a stat, has the current level's gates
 * check that stat again, and gives haptic and sound feedback. Bind must run before any other
 * method, because the service pointers start null and are used unchecked. Paid and Free share the
 * same buy, gates, haptic and sound sequence; Paid also measures the balance around the buy and
 * reports it to analytics. ShowEffect stands apart, so each panel decides whether a purchase gets
 * a burst.
 */
#include "progression/upgrade/UpgradePurchase.h"

#include "core/level/GameManager.h"
#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "core/services/MainServices.h"
#include "gameplay/gates/InGameGateManager.h"
#include "liveops/analytics/AnalyticManager.h"
#include "liveops/sound/HapticManager.h"
#include "liveops/sound/SoundManager.h"
#include "progression/upgrade/UpgradeButtonParticle.h"
#include "progression/upgrade/UpgradeManager.h"

namespace Zalt::Core {

// A null upgradeManager falls back to the shared upgrade service, so _upgradeManager is set either
// way. The class keeps plain pointers and owns none of the services, which must outlive it.
void UpgradePurchase::Bind(const MainServices& services, UpgradeManager* upgradeManager) {
    _upgradeManager = upgradeManager ? upgradeManager : &services.Upgrades;
    _gameManager = &services.Game;
    _hapticManager = &services.Haptics;
    _analyticManager = &services.Analytics;
    _poolManager = &services.Pools;
    _soundManager = &services.Sound;
}

// t is passed straight to the upgrade service: Paid sends false, Free sends true. A new
// UpgradeStat needs a case here and in the other switches of this class, as none has a default.
void UpgradePurchase::Buy(UpgradeStat stat, bool t) {
    switch (stat) {
    case UpgradeStat::Power:
        _upgradeManager->IncreasePower(t);
        break;
    case UpgradeStat::Rate:
        _upgradeManager->IncreaseWeldRate(t);
        break;
    case UpgradeStat::Income:
        _upgradeManager->IncreaseIncome(t);
        break;
    case UpgradeStat::Size:
        _upgradeManager->IncreaseSize(t);
        break;
    case UpgradeStat::Accuracy:
        _upgradeManager->IncreaseAccuracy(t);
        break;
    }
}

int UpgradePurchase::SavedLevel(UpgradeStat stat) const {
    switch (stat) {
    case UpgradeStat::Power:
        return _upgradeManager->GetPower();
    case UpgradeStat::Rate:
        return _upgradeManager->GetWeldRate();
    case UpgradeStat::Income:
        return _upgradeManager->GetIncome();
    case UpgradeStat::Size:
        return _upgradeManager->GetSize();
    case UpgradeStat::Accuracy:
        return _upgradeManager->GetAccuracy();
    }
    // Reached only with a value outside the five stats.
    return 0;
}

void UpgradePurchase::RefreshGates(UpgradeStat stat) {
    // Outside a level (no level instance yet) there are no gates to refresh.
    const InGame::LevelServices* level = _gameManager->Services();
    if (!level) return;
    InGame::InGameGateManager* gates = &level->Gates;
    switch (stat) {
    case UpgradeStat::Power:
        gates->PowerUpgradeCheck(false);
        break;
    case UpgradeStat::Rate:
        gates->RateUpgradeCheck(false);
        break;
    case UpgradeStat::Income:
        gates->IncomeUpgradeCheck(false);
        break;
    case UpgradeStat::Size:
        gates->SizeUpgradeCheck(false);
        break;
    case UpgradeStat::Accuracy:
        gates->AccuracyUpgradeCheck(false);
        break;
    }
}

void UpgradePurchase::Paid(UpgradeStat stat) {
    // The balance must be read before Buy, or the reported change would be 0. For example, a
    // balance going from 500 to 380 is reported as a change of -120 with 380 left.
    const int before = _upgradeManager->GetMoney();
    Buy(stat, false);
    RefreshGates(stat);
    _hapticManager->CallHaptic(HapticTypes::MediumImpact);
    _soundManager->PlayEffect(cPurchaseSound);
    const int after = _upgradeManager->GetMoney();
    // Read after Buy, so the report carries the new level rather than the one the player had.
    const int level = SavedLevel(stat);
    switch (stat) {
    case UpgradeStat::Power:
        _analyticManager->PowerButton(level, after - before, after);
        break;
    case UpgradeStat::Rate:
        _analyticManager->RateButton(level, after - before, after);
        break;
    case UpgradeStat::Income:
        _analyticManager->IncomeButton(level, after - before, after);
        break;
    case UpgradeStat::Size:
        _analyticManager->SizeButton(level, after - before, after);
        break;
    case UpgradeStat::Accuracy:
        _analyticManager->AccuracyButton(level, after - before, after);
        break;
    }
}

void UpgradePurchase::Free(UpgradeStat stat) {
    Buy(stat, true);
    RefreshGates(stat);
    _hapticManager->CallHaptic(HapticTypes::MediumImpact);
    _soundManager->PlayEffect(cPurchaseSound);
}

// With no pool or no particle to hand out, the burst is simply left out; a purchase made before
// this call stands.
void UpgradePurchase::ShowEffect(Engine::GameObject* card) {
    auto* pool = _poolManager->GetPool<UpgradeButtonParticlePool>();
    if (!pool) return;
    if (UpgradeButtonParticle* particle = pool->GetFromPool()) particle->ShowParticleOn(card);
}

} // namespace Zalt::Core
