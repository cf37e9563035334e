#pragma once
#include "core/pools/PoolableComponent.h"

namespace Zalt::InGame {

// A weld ball left where a weld hits; one pool per material (WeldBallRubyPool, ...).
class WeldBall : public Core::PoolableComponent {};

} // namespace Zalt::InGame
