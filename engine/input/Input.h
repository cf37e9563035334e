#pragma once

namespace Engine { class World; }
namespace Engine {

// Placeholder: filled in by its own change.
class Input {
public:
    explicit Input(World& world) : mWorld(world) {}
    void BeginFrame() {}
private:
    [[maybe_unused]] World& mWorld;
};

} // namespace Engine
