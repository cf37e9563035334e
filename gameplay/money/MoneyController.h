#pragma once
#include "core/pools/PoolableComponent.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Zalt::Core {

// A money icon that flies on the win panel, kept by MoneyPool.
class MoneyController : public PoolableComponent {
public:
    // Flies the icon: it appears at createPosition, scatters by a random whole offset in
    // [-200, 200) on x and y over 0.1 s (starting i × 0.025 s late, i being its index in the
    // burst), then, 0.35 s after that, jumps to targetPosition (height 1, one jump) while scaling
    // to scale, both over 1 s. Positions are world positions. Returns the scatter tween: a
    // routine waits on the last icon's to know the burst has left.
    Engine::Tween Move(const Engine::Vec3& targetPosition, const Engine::Vec3& createPosition,
                       const Engine::Vec3& scale, int i);

    static constexpr float cScatterTime = 0.1f;       // seconds
    static constexpr float cStagger = 0.025f;         // seconds per index
    static constexpr int cScatterRange = 200;         // offsets in [-200, 200)
    static constexpr float cFlightDelay = 0.35f;      // seconds after the scatter
    static constexpr float cFlightTime = 1.0f;        // seconds
    static constexpr float cJumpHeight = 1.0f;        // world units
};

} // namespace Zalt::Core
