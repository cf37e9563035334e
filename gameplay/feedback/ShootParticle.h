#pragma once
#include "core/pools/PoolableComponent.h"

namespace Zalt::InGame {

// A shooting particle effect, kept by ShootParticlePool.
class ShootParticle : public Core::PoolableComponent {};

} // namespace Zalt::InGame
