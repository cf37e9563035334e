#include "liveops/offers/OfferDataSetManager.h"

namespace Zalt::Core {

Engine::Routine OfferDataSetManager::Initialize() {
    co_await Engine::NextFrame{};
}

} // namespace Zalt::Core
