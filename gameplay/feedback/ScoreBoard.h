#pragma once
#include "core/pools/PoolableComponent.h"

namespace Zalt::InGame {

// A multiplier board beside the road, kept by ScoreBoardPool.
class ScoreBoard : public Core::PoolableComponent {};

} // namespace Zalt::InGame
