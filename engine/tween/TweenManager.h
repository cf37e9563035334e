#pragma once

namespace Engine { class World; }
namespace Engine {

// Placeholder: filled in by its own change.
class TweenManager {
public:
    explicit TweenManager(World& world) : mWorld(world) {}
    void Update(float) {}
    void OnObjectsDestroyed() {}
private:
    [[maybe_unused]] World& mWorld;
};

} // namespace Engine
