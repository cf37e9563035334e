#pragma once
#include "core/pools/PoolableComponent.h"

namespace Zalt::Core {

// The burst shown on an upgrade button after a purchase, kept by UpgradeButtonParticlePool.
class UpgradeButtonParticle : public PoolableComponent {};

} // namespace Zalt::Core
