#include "gameplay/gates/InGameGateManager.h"

namespace Zalt::InGame {

Engine::Routine InGameGateManager::Initialize() { co_await _waitForEndFrame; }

void InGameGateManager::PowerUpgradeCheck(bool) {}
void InGameGateManager::RateUpgradeCheck(bool) {}
void InGameGateManager::IncomeUpgradeCheck(bool) {}
void InGameGateManager::SizeUpgradeCheck(bool) {}
void InGameGateManager::AccuracyUpgradeCheck(bool) {}

} // namespace Zalt::InGame
