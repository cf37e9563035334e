#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <array>

namespace Engine {
class GameObject;
class MeshRenderer;
class Scene;
} // namespace Engine

namespace Zalt::InGame {

// Small bursts of glowing sparks in the world: a note joining the stack, notes entering a gate,
// a gate's stat gaining a level. One on the main scene; its bursts are made once, when it wakes,
// and taken in turn (the oldest burst still flying is the one reused), so playing allocates
// nothing.
class WorldBurst : public Engine::Component {
public:
    static constexpr int cBurstCount = 8;
    static constexpr int cSparkCount = 6;
    static constexpr float cTime = 0.35f;       // seconds a burst flies
    static constexpr float cSparkSize = 0.2f;   // metres
    static constexpr float cReach = 0.75f;      // metres the sparks fly out (× size)

    // The burst of the scene, or null (looked up once per scene and kept).
    static WorldBurst* Find(Engine::Scene& scene);

    // A burst at a world point; size scales the reach and the sparks (1 = a note).
    void Play(const Engine::Vec3& position, const Engine::Vec4& color, float size = 1.0f);
    int BurstsInFlight() const;
    const Engine::GameObject* Burst(int i) const { return _bursts[static_cast<size_t>(i)]; }
    int LastPlayed() const { return _next == 0 ? cBurstCount - 1 : _next - 1; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::array<Engine::GameObject*, cBurstCount> _bursts{};
    std::array<std::array<Engine::MeshRenderer*, cSparkCount>, cBurstCount> _sparks{};
    int _next = 0;
};

} // namespace Zalt::InGame
