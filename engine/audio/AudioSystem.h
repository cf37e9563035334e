#pragma once

namespace Engine { class World; }
namespace Engine {

// Placeholder: filled in by its own change.
class AudioSystem {
public:
    explicit AudioSystem(World& world) : mWorld(world) {}
private:
    [[maybe_unused]] World& mWorld;
};

} // namespace Engine
