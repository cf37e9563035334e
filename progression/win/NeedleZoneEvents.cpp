/*
 * Translates animator events into multipliers: Awake hashes the zones' event names and subscribes,
 * and each matching event then calls SetMoneyMultiplier.
 */
#include "progression/win/NeedleZoneEvents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/NameHash.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "progression/win/ClaimButtonEvent.h"

namespace Zalt::Core {

void NeedleZoneEvents::Awake() {
    // Index i must mean the same zone in both vectors. Zones edited after Awake are not hashed
    // again.
    _zoneHashes.clear();
    for (const NeedleZone& zone : _zones)
        _zoneHashes.push_back(Engine::NameHash(zone.Event));
    if (!_animator || !_claimButtonEvent) {
        Engine::Log::Error("NeedleZoneEvents on '{}': _animator and _claimButtonEvent must be set",
                           GetGameObject().Name());
        // Without a listener OnAnimatorEvent is never reached, which is why it can use
        // _claimButtonEvent unchecked.
        return;
    }
    _listener = _animator->AddEventListener([this](const Engine::AnimatorEvent& event) { OnAnimatorEvent(event); });
}

// Events that match no zone are ignored; if two zones share an event name, the first one counts.
void NeedleZoneEvents::OnAnimatorEvent(const Engine::AnimatorEvent& event) {
    for (size_t i = 0; i < _zoneHashes.size(); ++i)
        if (_zoneHashes[i] == event.nameHash) {
            _claimButtonEvent->SetMoneyMultiplier(_zones[i].Multiplier);
            return;
        }
}

} // namespace Zalt::Core
