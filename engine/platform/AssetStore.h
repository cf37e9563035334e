#pragma once

namespace Engine { class World; }
namespace Engine {

// Placeholder: filled in by its own change.
class AssetStore {
public:
    explicit AssetStore(World& world) : mWorld(world) {}
    void DeliverCompletions() {}
private:
    [[maybe_unused]] World& mWorld;
};

} // namespace Engine
