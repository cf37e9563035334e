// Component's routine operations; they live with the routines so the scene files need not
// know the scheduler.
#include "engine/core/Assert.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/World.h"

namespace Engine {

RoutineHandle Component::StartRoutine(Routine routine) {
    ENGINE_ASSERT(mObject, "starting a routine on a component that is not on an object");
    return GetWorld().Routines().Start(*this, std::move(routine));
}

// Only this component's own routines: a handle of another host's routine is ignored.
void Component::StopRoutine(RoutineHandle handle) {
    if (!mObject || mRoutineCount == 0) return;
    RoutineScheduler& routines = GetWorld().Routines();
    if (routines.HostOf(handle) == this) routines.Stop(handle);
}

void Component::StopAllRoutines() {
    if (mObject && mRoutineCount > 0) GetWorld().Routines().StopAllOf(*this);
}

} // namespace Engine
