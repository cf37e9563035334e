#pragma once
#include "engine/routine/Routine.h"

#include <string_view>
#include <vector>

namespace Zalt::Core {

// One step of a start-up order (the main scene's services, core/services/MainServices.h; a
// level's, core/level/LevelServices.h): runs the service's Initialize routine to its end, then
// notes the service's class name in `initialized`.
template <class T> Engine::Routine InitializeStep(T& service, std::vector<std::string_view>& initialized) {
    co_await service.Initialize();
    initialized.push_back(T::StaticClassName());
}

} // namespace Zalt::Core
