/*
 * Enters a waking pool into PoolManager under the name its concrete class returns from ClassName,
 * the key GetPool later searches for.
 */
#include "core/pools/Pool.h"

#include "core/pools/PoolManager.h"
#include "core/services/ServiceManager.h"

namespace Zalt::Core {

void Pool<void>::Awake() {
    ServiceManager* services = ServiceManager::Instance;
    if (!services) {
        Engine::Log::Error("failed to register {}: no service registry in the scene", ClassName());
        return;
    }
    if (PoolManager* pools = services->GetCoreManager<PoolManager>()) pools->Register(ClassName(), *this);
}

} // namespace Zalt::Core
