#include "core/loading/LoaderManager.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/routine/FrameAllocator.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

namespace Zalt::Core {

// The reservations come before StartRoutine so that they are in place when the first start-up
// routine is created.
void LoaderManager::Start() {
    GetWorld().Tweens().SetCapacity(cTweenCapacity, cSequenceCapacity);
    GetWorld().Routines().Reserve(cRoutineCapacity);
    // Frames for the routines of a busy moment (a long money stack's waves): 64 of each small size.
    for (size_t size = Engine::FrameAllocator::cSmallestBlock; size <= 1024; size *= 2)
        Engine::FrameAllocator::Reserve(size, 64);
    StartRoutine(Initialize());
}

Engine::Routine LoaderManager::Initialize() {
    const MainServices& services = Services(*this);
    co_await StartUpInOrder(services, _initialized);
    _finished = true;
    services.Game.CreateNewLevel(true);
}

} // namespace Zalt::Core
