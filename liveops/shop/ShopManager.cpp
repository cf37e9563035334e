#include "liveops/shop/ShopManager.h"

namespace Zalt::Core {

Engine::Routine ShopManager::Initialize() {
    co_await Engine::NextFrame{};
}

} // namespace Zalt::Core
