#pragma once

namespace Engine { class World; }
namespace Engine {
class Input;

// Placeholder: filled in by its own change.
class UISystem {
public:
    explicit UISystem(World& world) : mWorld(world) {}
    void ProcessInput(Input&) {}
private:
    [[maybe_unused]] World& mWorld;
};

} // namespace Engine
