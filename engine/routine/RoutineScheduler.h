#pragma once

namespace Engine { class World; }
namespace Engine {
class Component;

// Placeholder: filled in by its own change.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : mWorld(world) {}
    void ResumeTimed() {}
    void ResumeTweenWaits() {}
    void ResumeEndOfFrame() {}
    void StopAllOf(Component&) {}
private:
    [[maybe_unused]] World& mWorld;
};

} // namespace Engine
