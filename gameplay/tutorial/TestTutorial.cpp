/*
 * Ends a tutorial step after a delay. SecondTutorialStart runs the routine and keeps its handle,
 * which IsWaiting checks so that repeated triggers do not stack up.
 */
#include "gameplay/tutorial/TestTutorial.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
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
    // The level is looked up after the delay because it may have gone in the meantime; the key
    // list leaves a step with another key alone.
    if (const LevelServices* level = Core::Services(*this).Game.Services()) level->Tutorial.Finish(true, &Keys());
}

} // namespace Zalt::InGame
