#pragma once
#include "core/pools/PoolableComponent.h"

namespace Zalt::InGame {

// A floating gem-count text, kept by GemPool.
class Gem : public Core::PoolableComponent {};

} // namespace Zalt::InGame
