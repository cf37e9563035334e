/*
 * Switches a small chest between its closed picture and its gift by polling the animator's state
 * each frame.
 */
#include "progression/chest/UIChestLook.h"

#include "engine/anim/Animator.h"
#include "engine/anim/NameHash.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Zalt::Core {

void UIChestLook::LateUpdate() {
    if (!_animator) return;
    static constexpr uint32_t cOpen = Engine::NameHash("Open");
    static constexpr uint32_t cGift = Engine::NameHash("Gift");
    const bool gift = _animator->IsInState(cGift);
    // SetActive is called only on a change, not on every frame.
    if (_gift && _gift->ActiveSelf() != gift) _gift->SetActive(gift);
    if (_closed) {
        if (_closed->ActiveSelf() == gift) _closed->SetActive(!gift);
        // A growing wobble while the chest opens.
        const float t = _animator->IsInState(cOpen) ? _animator->NormalizedTime(0) : 0.0f;
        // The absolute sine keeps the scale between 1 and 1.15; outside "Open" t is 0, which gives
        // exactly 1.
        const float s = 1.0f + 0.15f * t * std::abs(std::sin(t * 25.0f));
        _closed->GetTransform().SetLocalScale(Engine::Vec3(s, s, 1.0f));
    }
}

} // namespace Zalt::Core
