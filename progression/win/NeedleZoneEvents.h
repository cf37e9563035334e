#pragma once
#include "engine/json/JsonRecord.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Animator;
struct AnimatorEvent;
} // namespace Engine

namespace Zalt::Core {

class ClaimButtonEvent;

// A zone of the multiplier gauge: the needle animation's event that marks the needle entering
// it, and the multiplier it offers.
struct NeedleZone {
    std::string Event;
    float Multiplier = 1.0f;
};
ENGINE_JSON_RECORD(NeedleZone, Event, Multiplier)

// Relays the needle animation's zone events to the gauge's amounts. Lives, like the gauge, for
// the whole run; put it on the needle's own object.
class NeedleZoneEvents : public Engine::Component {
public:
    Engine::Animator* _animator = nullptr;         // editor data: the needle's animator
    ClaimButtonEvent* _claimButtonEvent = nullptr; // editor data
    std::vector<NeedleZone> _zones;                // editor data

protected:
    void Awake() override;

private:
    void OnAnimatorEvent(const Engine::AnimatorEvent& event);

    std::vector<uint32_t> _zoneHashes; // name hashes of _zones' events, same order
    uint32_t _listener = 0;
};

} // namespace Zalt::Core
