/*
 * Finds the note that belongs to a collider and pays money into the saved balance. GetMoney tries
 * the map first and then the collider's own object, so a note's own collider needs no entry.
 * CollectMoney does nothing until Initialize has passed its end-of-frame wait and fetched the
 * upgrade service.
 */
#include "gameplay/money/MoneyManager.h"

#include "core/services/MainServices.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "gameplay/money/Money.h"
#include "liveops/analytics/AnalyticManager.h"
#include "progression/upgrade/UpgradeManager.h"

namespace Zalt::Core {

Engine::Routine MoneyManager::Initialize() {
    co_await _waitForEndOfFrame;
    const MainServices& services = Services(*this);
    _upgradeManager = &services.Upgrades;
    services.Analytics.TransactionGameStart();
}

InGame::Money* MoneyManager::OwnNote(const Engine::Collider* col) {
    if (!col) return nullptr;
    auto* money = col->GetGameObject().GetComponent<InGame::Money>();
    // Being on the same object is not enough: a second collider there is not the one the note
    // recorded, and gives null.
    return money && money->GetCollider() == col ? money : nullptr;
}

void MoneyManager::Register(Engine::Collider* col, InGame::Money* money) {
    if (!col) return;
    const InGame::Money* own = OwnNote(col);
    // A foreign note is refused before emplace runs, so the map stays untouched; emplace itself
    // keeps the first entry.
    if ((own && own != money) || !_moneyList.emplace(col, money).second)
        Engine::Log::Error("already exist. -> {}", col->GetGameObject().Name());
}

InGame::Money* MoneyManager::GetMoney(const Engine::Collider* col) {
    if (const auto found = _moneyList.find(col); found != _moneyList.end()) return found->second;
    if (InGame::Money* money = OwnNote(col)) return money;
    Engine::Log::Error("key not found: '{}'", col ? col->GetGameObject().Name() : std::string("null"));
    return nullptr;
}

void MoneyManager::CollectMoney(int overrideMoney) {
    if (!_upgradeManager) return;
    // Zero selects the default, 5 pays 5, and a negative amount is passed on unchanged.
    const int amount = overrideMoney != 0 ? overrideMoney : IncreaseMoney;
    _upgradeManager->AddMoney(amount);
    _upgradeManager->UpdateText();
}

} // namespace Zalt::Core
