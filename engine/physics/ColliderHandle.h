#pragma once
#include <cstdint>

namespace Engine {

// Names one registration of a collider with the physics world. A collider gets a handle in
// Awake and loses it in OnDestroy; the slot is then reused with a new generation, so a handle
// kept past that is detected as stale (PhysicsWorld::Get returns null), never dereferenced.
struct ColliderHandle {
    uint32_t index = 0;
    uint32_t generation = 0; // 0: no collider

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ColliderHandle, ColliderHandle) = default;
};

} // namespace Engine
