/*
 * Relays one animation event to the chest service: Awake looks the service up and subscribes to
 * the animator beside it, and a matching event ends in ChestManager::ChestOpened with this chest's
 * index.
 */
#include "progression/chest/UIChestOfferAnimEvent.h"

#include "core/services/MainServices.h"
#include "engine/anim/Animator.h"
#include "engine/anim/NameHash.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "progression/chest/ChestManager.h"

namespace Zalt::Core {

void UIChestOfferAnimEvent::Awake() {
    _chestManager = &Services(*this).Chest;
    auto* animator = GetGameObject().GetComponent<Engine::Animator>();
    if (!animator) {
        Engine::Log::Error("UIChestOfferAnimEvent on '{}': no Animator on its object", GetGameObject().Name());
        return;
    }
    animator->AddEventListener([this](const Engine::AnimatorEvent& event) { OnAnimatorEvent(event); });
}

void UIChestOfferAnimEvent::OnAnimatorEvent(const Engine::AnimatorEvent& event) {
    // Hashed at compile time, so an event costs one integer comparison; other names are ignored.
    static constexpr uint32_t cHash = Engine::NameHash(cChestOpenedEvent);
    if (event.nameHash == cHash) ChestOpened();
}

void UIChestOfferAnimEvent::ChestOpened() {
    _chestManager->ChestOpened(index);
}

} // namespace Zalt::Core
