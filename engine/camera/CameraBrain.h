#pragma once

namespace Engine { class World; }
namespace Engine {

// Placeholder: filled in by its own change.
class CameraBrain {
public:
    explicit CameraBrain(World& world) : mWorld(world) {}
    void Update(float) {}
private:
    [[maybe_unused]] World& mWorld;
};

} // namespace Engine
