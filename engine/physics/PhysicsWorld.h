#pragma once

namespace Engine { class World; }
namespace Engine {

// Placeholder: filled in by its own change.
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world) : mWorld(world) {}
    void Step() {}
private:
    [[maybe_unused]] World& mWorld;
};

} // namespace Engine
