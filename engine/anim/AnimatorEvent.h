#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {

class Animator;

// Delivered to an animator's listeners when a state's normalised time reaches one of its
// events. The name views the controller's text and stays valid while the controller lives.
struct AnimatorEvent {
    uint32_t nameHash = 0;
    std::string_view name;
    uint32_t stateHash = 0;
    int layer = 0;
    float normalizedTime = 0.0f; // the event's point within its state (0..1)
    Animator* animator = nullptr;
};

} // namespace Engine
