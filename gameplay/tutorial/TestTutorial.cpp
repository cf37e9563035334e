#include "gameplay/tutorial/TestTutorial.h"

#include "core/level/GameManager.h"
#include "core/services/ServiceManager.h"
#include "engine/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineWaits.h"
#include "gameplay/tutorial/InGameTutorialManager.h"

namespace Zalt::InGame {

const std::vector<std::string>& TestTutorial::Keys() {
    static const std::vector<std::string> cKeys{"Tutorial2", "Tutorial3"};
    return cKeys;
}

bool TestTutorial::IsWaiting() const { return _secondCor.Valid() && GetWorld().Routines().IsRunning(_secondCor); }

void TestTutorial::SecondTutorialStart() {
    if (IsWaiting()) return;
    _secondCor = StartRoutine(CorSecondTutorialStart());
}

Engine::Routine TestTutorial::CorSecondTutorialStart() {
    co_await Engine::WaitForSeconds{cDelay};
    _secondCor = {};
    auto* game = Core::ServiceManager::Instance ? Core::ServiceManager::Instance->GetCoreManager<Core::GameManager>()
                                                : nullptr;
    if (const LevelServices* level = game ? game->Services() : nullptr) level->Tutorial.Finish(true, &Keys());
}

} // namespace Zalt::InGame
