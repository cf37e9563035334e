#pragma once
#include "engine/routine/Routine.h"

#include <string_view>
#include <vector>

namespace Zalt::Core {

// One step of a start-up order (the main scene's services in LoaderManager, a level's services in
// InGameLoaderManager): runs the service's Initialize routine to its end, then notes the service's
// class name in `initialized`. A missing service (null: its registry has logged it) is passed over,
// so the ones after it still start.
template <class T> Engine::Routine InitializeStep(T* service, std::vector<std::string_view>& initialized) {
    if (!service) co_return;
    co_await service->Initialize();
    initialized.push_back(T::StaticClassName());
}

} // namespace Zalt::Core
