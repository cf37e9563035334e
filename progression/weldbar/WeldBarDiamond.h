#pragma once
#include "core/pools/PoolableComponent.h"

namespace Zalt::Core {

// A diamond of the weld bar, kept by WeldBarDiamondPool.
class WeldBarDiamond : public PoolableComponent {};

} // namespace Zalt::Core
