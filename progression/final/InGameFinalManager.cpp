#include "progression/final/InGameFinalManager.h"

namespace Zalt::InGame {

Engine::Routine InGameFinalManager::Initialize() { co_await _waitForEndFrame; }

void InGameFinalManager::FinalUpdate(Engine::Transform&, float, const Engine::RaycastHit&) {}

} // namespace Zalt::InGame
