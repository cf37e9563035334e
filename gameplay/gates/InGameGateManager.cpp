#include "gameplay/gates/InGameGateManager.h"

#include "core/level/GameManager.h"
#include "core/services/ServiceManager.h"
#include "engine/World.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/gates/GateTrigger.h"
#include "gameplay/gates/SpriteScaler.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "progression/upgrade/UpgradeManager.h"

#include <nlohmann/json.hpp>

namespace Zalt::InGame {

void InGameGateManager::OnAwake() {
    GetWorld().Dump().AddSection(
        "gates",
        [this] {
            return nlohmann::json{
                {"levels",
                 {{"Power", Power}, {"Rate", Rate}, {"Income", Income}, {"Size", Size}, {"Accuracy", Accuracy}}},
                {"counters",
                 {{"Power", PowerCounter},
                  {"Rate", RateCounter},
                  {"Income", IncomeCounter},
                  {"Size", SizeCounter},
                  {"Accuracy", AccuracyCounter}}},
                {"investments",
                 {{"Power", _investmentPower},
                  {"Rate", _investmentWeldRate},
                  {"Income", _investmentIncome},
                  {"Size", _investmentSize},
                  {"Accuracy", _investmentAccuracy}}},
                {"gateCount", gates.size()}};
        },
        this);
}

void InGameGateManager::OnDestroy() { GetWorld().Dump().RemoveSection("gates", this); }

Engine::Routine InGameGateManager::Initialize() {
    co_await _waitForEndFrame;
    _upgradeManager = _serviceManager->GetCoreManager<Core::UpgradeManager>();
    _remoteConfigManager = _serviceManager->GetCoreManager<Core::RemoteConfigManager>();
    _inGameCharacterManager = _gameManager->GetInGameManager<InGameCharacterManager>();
}

int& InGameGateManager::LevelOf(GateStat stat) {
    switch (stat) {
    case GateStat::Power:
        return Power;
    case GateStat::Rate:
        return Rate;
    case GateStat::Income:
        return Income;
    case GateStat::Size:
        return Size;
    case GateStat::Accuracy:
        break;
    }
    return Accuracy;
}

int& InGameGateManager::CounterOf(GateStat stat) {
    switch (stat) {
    case GateStat::Power:
        return PowerCounter;
    case GateStat::Rate:
        return RateCounter;
    case GateStat::Income:
        return IncomeCounter;
    case GateStat::Size:
        return SizeCounter;
    case GateStat::Accuracy:
        break;
    }
    return AccuracyCounter;
}

int InGameGateManager::StepOf(GateStat stat, int level) const {
    const Core::RemoteConfigManager* remote =
        _remoteConfigManager ? _remoteConfigManager : _serviceManager->GetCoreManager<Core::RemoteConfigManager>();
    if (!remote) return 1;
    switch (stat) {
    case GateStat::Power:
        return remote->GetPowerGateStepInterval(level);
    case GateStat::Rate:
        return remote->GetWeldRateGateStepInterval(level);
    case GateStat::Income:
        return remote->GetIncomeStepInterval(level);
    case GateStat::Size:
        return remote->GetSizeGateStepInterval(level);
    case GateStat::Accuracy:
        break;
    }
    return remote->GetAccuracyGateStepInterval(level);
}

int InGameGateManager::LengthOf(GateStat stat) const {
    const Core::UpgradeManager* upgrades =
        _upgradeManager ? _upgradeManager : _serviceManager->GetCoreManager<Core::UpgradeManager>();
    if (!upgrades) return 1;
    switch (stat) {
    case GateStat::Power:
        return upgrades->PowerLength();
    case GateStat::Rate:
        return upgrades->WeldRateLength();
    case GateStat::Income:
        return upgrades->IncomeLength();
    case GateStat::Size:
        return upgrades->SizeLength();
    case GateStat::Accuracy:
        break;
    }
    return upgrades->AcurracyLength();
}

int InGameGateManager::SavedLevel(GateStat stat) const {
    const Core::UpgradeManager* upgrades =
        _upgradeManager ? _upgradeManager : _serviceManager->GetCoreManager<Core::UpgradeManager>();
    if (!upgrades) return 0;
    switch (stat) {
    case GateStat::Power:
        return upgrades->GetPower();
    case GateStat::Rate:
        return upgrades->GetWeldRate();
    case GateStat::Income:
        return upgrades->GetIncome();
    case GateStat::Size:
        return upgrades->GetSize();
    case GateStat::Accuracy:
        break;
    }
    return upgrades->GetAccuracy();
}

void InGameGateManager::ChangeData(int& data, int& count, int step, int length, bool c, bool power) {
    ++count;
    if (count != step) return;
    count = 0;
    data = data + 1 < length ? data + 1 : length - 1;
    if (power && c) {
        if (!_inGameCharacterManager)
            _inGameCharacterManager = _gameManager->GetInGameManager<InGameCharacterManager>();
        if (_inGameCharacterManager)
            _inGameCharacterManager->OpenWeldMachine(true, _inGameCharacterManager->_tempPower + 1, -1);
    }
}

void InGameGateManager::IncreaseCounter(GateStat stat, bool c) {
    int& level = LevelOf(stat);
    ChangeData(level, CounterOf(stat), StepOf(stat, level), LengthOf(stat), c, stat == GateStat::Power);
}

void InGameGateManager::IncreasePowerCounter(bool c) { IncreaseCounter(GateStat::Power, c); }
void InGameGateManager::IncreaseRateCounter() { IncreaseCounter(GateStat::Rate); }
void InGameGateManager::IncreaseIncomeCounter() { IncreaseCounter(GateStat::Income); }
void InGameGateManager::IncreaseSizeCounter() { IncreaseCounter(GateStat::Size); }
void InGameGateManager::IncreaseAccuracyCounter() { IncreaseCounter(GateStat::Accuracy); }

void InGameGateManager::GatesWork(GateStat stat) {
    for (GateTrigger* gate : gates)
        if (gate)
            if (SpriteScaler* indicator = gate->GetSpriteScaler(stat)) indicator->SetSprite(stat);
}

void InGameGateManager::PowerGatesWork() { GatesWork(GateStat::Power); }
void InGameGateManager::RateGatesWork() { GatesWork(GateStat::Rate); }
void InGameGateManager::IncomeGatesWork() { GatesWork(GateStat::Income); }
void InGameGateManager::SizeGatesWork() { GatesWork(GateStat::Size); }
void InGameGateManager::AccuracyGatesWork() { GatesWork(GateStat::Accuracy); }

void InGameGateManager::SetInvest(GateStat stat) {
    switch (stat) {
    case GateStat::Power:
        SetInvestPower();
        return;
    case GateStat::Rate:
        SetInvestWeldRate();
        return;
    case GateStat::Income:
        SetInvestIncome();
        return;
    case GateStat::Size:
        SetInvestSize();
        return;
    case GateStat::Accuracy:
        SetInvestAccuracy();
        return;
    }
}

SpriteScaler* InGameGateManager::FirstIndicator(GateStat stat) const {
    return gates.empty() || !gates.front() ? nullptr : gates.front()->GetSpriteScaler(stat);
}

void InGameGateManager::UpgradeCheck(GateStat stat, bool check) {
    int notes = 0;
    if (check) {
        const int saved = SavedLevel(stat);
        if (saved <= 0) {
            GatesWork(stat);
            return;
        }
        for (int level = 0; level < saved; ++level)
            notes += StepOf(stat, level);
    } else {
        notes = StepOf(stat, LevelOf(stat));
    }
    SpriteScaler* first = FirstIndicator(stat);
    for (int i = 0; i < notes; ++i) {
        if (first)
            first->Count(stat, false);
        else
            IncreaseCounter(stat, false); // a level without gates still starts at its bought levels
    }
    GatesWork(stat);
}

void InGameGateManager::PowerUpgradeCheck(bool check) { UpgradeCheck(GateStat::Power, check); }
void InGameGateManager::RateUpgradeCheck(bool check) { UpgradeCheck(GateStat::Rate, check); }
void InGameGateManager::IncomeUpgradeCheck(bool check) { UpgradeCheck(GateStat::Income, check); }
void InGameGateManager::SizeUpgradeCheck(bool check) { UpgradeCheck(GateStat::Size, check); }
void InGameGateManager::AccuracyUpgradeCheck(bool check) { UpgradeCheck(GateStat::Accuracy, check); }

} // namespace Zalt::InGame
